// Draws a symbol matrix as a greyscale image: each module a square of `module` pixels, with a light
// quiet zone of `quietZone` modules on all four sides (also above and below linear symbols).
// Sizes are whole numbers (fractions are cut off); images beyond the bounds below are refused.

import { fail, ok, type Result } from '../../model/result';
import type { RasterImage, SymbolMatrix } from './types';

/** The longest side and the most pixels an image may have (16 MiB of greyscale). */
export const MAX_RASTER_SIDE = 16384;
export const MAX_RASTER_PIXELS = 16 * 1024 * 1024;

const BLACK = 0;
const WHITE = 255;

export function rasterizeSymbol(matrix: SymbolMatrix, module: number, quietZone: number): Result<RasterImage> {
  const px = Math.floor(module);
  const quiet = Math.floor(quietZone);
  if (!(px >= 1) || !(quiet >= 0)) return fail({ code: 'invalid-size', message: 'barcode: ongeldige module of stille zone' });
  const width = (matrix.cols + 2 * quiet) * px;
  const height = (matrix.rows + 2 * quiet) * px;
  if (!(width <= MAX_RASTER_SIDE && height <= MAX_RASTER_SIDE && width * height <= MAX_RASTER_PIXELS)) {
    return fail({ code: 'too-large', message: `barcode: afbeelding van ${width} × ${height} pixels is te groot` });
  }
  const pixels = new Uint8Array(width * height).fill(WHITE);
  const row = new Uint8Array(width);
  for (let r = 0; r < matrix.rows; r++) {
    // Build one pixel row of the module row, then copy it `module` times.
    row.fill(WHITE);
    for (let c = 0; c < matrix.cols; c++) {
      if (matrix.cells[r * matrix.cols + c]) row.fill(BLACK, (c + quiet) * px, (c + quiet + 1) * px);
    }
    const top = (r + quiet) * px;
    for (let y = top; y < top + px; y++) pixels.set(row, y * width);
  }
  return ok({ width, height, pixels });
}
