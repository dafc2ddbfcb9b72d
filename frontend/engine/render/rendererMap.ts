// The renderers of the registered element kinds as print, preview and export use them.

import { renderBarcode } from './barcodeRenderer';
import { renderersWith } from './renderersWith';
import type { Renderer } from './types';

/** Element kind → renderer: a fresh table, so callers may add to it. */
export function rendererMap(): Map<string, Renderer> {
  return renderersWith(renderBarcode);
}
