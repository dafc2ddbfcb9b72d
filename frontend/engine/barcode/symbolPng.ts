// An encoded symbol as a PNG image: rasterise with module size and quiet zone, write PNG. Any failure on
// the way, the encoding's included, is the one failure result.

import { ok, type Result } from '../../model/result';
import { encodePng } from '../png/encodePng';
import { rasterizeSymbol } from './rasterizeSymbol';
import type { EncodingResult } from './types';

export interface BarcodePng {
  png: Uint8Array;
  width: number;
  height: number;
}

export function symbolPng(symbol: EncodingResult, module: number, quietZone: number): Result<BarcodePng> {
  if (!symbol.ok) return symbol;
  const image = rasterizeSymbol(symbol.value, module, quietZone);
  if (!image.ok) return image;
  const { width, height, pixels } = image.value;
  return ok({ png: encodePng(width, height, pixels), width, height });
}
