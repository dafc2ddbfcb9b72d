// Rasterising: image size, where the modules land, and the bound on huge sizes.

import { describe, expect, test } from 'vitest';
import { encodeBarcode } from './encodeBarcode';
import { rasterizeSymbol } from './rasterizeSymbol';
import type { SymbolMatrix } from './types';

const symbol = (symbology: 'ean13' | 'qr', text: string): SymbolMatrix => {
  const result = encodeBarcode(symbology, text);
  if (!result.ok) throw new Error(result.error.message);
  return result.value;
};

const size = (matrix: SymbolMatrix, module: number, quietZone: number) => {
  const image = rasterizeSymbol(matrix, module, quietZone);
  return image.ok ? [image.value.width, image.value.height] : image.error.code;
};

describe('rasterizeSymbol', () => {
  test.each([
    [symbol('ean13', '590123412345'), 2, 2, [198, 10]],
    [symbol('qr', 'badge:B-001'), 2, 3, [54, 54]],
    [symbol('qr', 'badge:B-001'), 1, 0, [21, 21]],
    [symbol('qr', 'badge:B-001'), 2.9, 3.5, [54, 54]], // fractions are cut off
    [symbol('qr', 'badge:B-001'), 0.5, 2, 'invalid-size'],
    [symbol('qr', 'badge:B-001'), 2, -1, 'invalid-size'],
    [symbol('qr', 'badge:B-001'), Number.NaN, 2, 'invalid-size'],
    [symbol('qr', 'badge:B-001'), 1e9, 2, 'too-large'],
    [symbol('qr', 'badge:B-001'), 2, 1e12, 'too-large'],
    [symbol('qr', 'badge:B-001'), Infinity, 2, 'too-large'],
    [symbol('ean13', '590123412345'), 172, 0, [16340, 172]],
    [symbol('ean13', '590123412345'), 173, 0, 'too-large'], // 16,435 pixels wide
    [symbol('qr', 'badge:B-001'), 195, 0, [4095, 4095]],
    [symbol('qr', 'badge:B-001'), 196, 0, 'too-large'], // 4,116 squared is over 16 Mi pixels
  ] as const)('%#: module %s, quiet zone %s gives %j', (matrix, module, quietZone, want) => {
    expect(size(matrix, module, quietZone)).toEqual(want);
  });
});

test('each dark module paints its square inside the quiet zone, on all four sides', () => {
  const image = rasterizeSymbol({ cols: 2, rows: 1, cells: Uint8Array.of(1, 0) }, 2, 1);
  if (!image.ok) throw new Error(image.error.message);
  expect(image.value.width).toBe(8);
  const rows = Array.from({ length: image.value.height }, (_, y) =>
    Array.from(image.value.pixels.subarray(y * 8, y * 8 + 8), (p) => (p === 0 ? '#' : '.')).join(''));
  expect(rows).toEqual(['........', '........', '..##....', '..##....', '........', '........']);
});
