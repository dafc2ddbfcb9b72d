// The expression engine's public API, for the expr-* bench and fuzz scripts.
import { loadFrontend } from './load-frontend.mjs';

export const loadExpr = () => loadFrontend('engine/expr/index.ts');
