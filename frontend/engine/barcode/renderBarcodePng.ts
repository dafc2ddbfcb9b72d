// The whole road from a value to a PNG image, as the barcode renderer needs it: encode, rasterise
// with module size and quiet zone, write PNG. Any failure on the way is the one failure result.

import type { Symbology } from '../../model/types';
import type { Result } from '../../model/result';
import { encodeBarcode } from './encodeBarcode';
import { symbolPng, type BarcodePng } from './symbolPng';

export type { BarcodePng } from './symbolPng';

export function renderBarcodePng(symbology: Symbology, text: string, module: number, quietZone: number): Result<BarcodePng> {
  return symbolPng(encodeBarcode(symbology, text), module, quietZone);
}
