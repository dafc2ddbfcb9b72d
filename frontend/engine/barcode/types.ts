// The shapes every symbology shares: a matrix of dark and light modules, and the result of encoding a
// text. A failure carries a code and a Dutch detail; the renderer only needs to know that it failed.

import type { Result } from '../../model/result';

/** `cols` × `rows` cells in row order, 1 dark and 0 light. Linear symbols have one row. */
export interface SymbolMatrix {
  cols: number;
  rows: number;
  cells: Uint8Array;
}

export type EncodingResult = Result<SymbolMatrix>;

/** A greyscale image, one byte per pixel: 0 black, 255 white. */
export interface RasterImage {
  width: number;
  height: number;
  pixels: Uint8Array;
}
