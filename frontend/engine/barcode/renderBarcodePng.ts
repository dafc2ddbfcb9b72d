// The whole road from a value to a PNG image, as the barcode renderer needs it: encode, rasterise
// with module size and quiet zone, write PNG. Any failure on the way is the one failure result.

import type { Symbology } from '../../model/types';
import { ok, type Result } from '../../model/result';
import { encodePng } from '../png/encodePng';
import { encodeBarcode } from './encodeBarcode';
import { rasterizeSymbol } from './rasterizeSymbol';

export interface BarcodePng {
  png: Uint8Array;
  width: number;
  height: number;
}

export function renderBarcodePng(symbology: Symbology, text: string, module: number, quietZone: number): Result<BarcodePng> {
  const symbol = encodeBarcode(symbology, text);
  if (!symbol.ok) return symbol;
  const image = rasterizeSymbol(symbol.value, module, quietZone);
  if (!image.ok) return image;
  const { width, height, pixels } = image.value;
  return ok({ png: encodePng(width, height, pixels), width, height });
}
