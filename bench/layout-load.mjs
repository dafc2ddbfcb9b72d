// Loads the layout engine and the renderers into plain Node for the layout-* bench scripts, through
// the shared rolldown loader.
import { loadFrontend } from './load-frontend.mjs';

/** `layoutReport`, `renderReport` and the rest of both public APIs, bundled. */
export const loadLayout = () => loadFrontend('engine/layout/index.ts', 'engine/render/index.ts');
