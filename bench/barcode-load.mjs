// The barcode engine's public API, for the barcode benchmark.
import { loadFrontend } from './load-frontend.mjs';

export const loadBarcode = () => loadFrontend('engine/barcode/index.ts');
