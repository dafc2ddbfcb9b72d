// The public road from value to PNG: failures for every symbology, and the same bytes for the same input.

import { describe, expect, test } from 'vitest';
import type { Symbology } from '../../model/types';
import { encodeBarcode } from './encodeBarcode';
import { renderBarcodePng } from './renderBarcodePng';

describe('encodeBarcode and renderBarcodePng', () => {
  test.each(['code128', 'ean13', 'code39', 'qr'] as const)('an empty %s value fails', (symbology) => {
    expect(encodeBarcode(symbology, '').ok).toBe(false);
  });

  test.each([
    ['pdf417' as Symbology, '123'], // not a symbology of ours, e.g. from a hand-edited document
    ['qr', 'a'.repeat(2332)], // more than version 40 holds at level M
    ['ean13', '123'],
  ] as const)('%s of %s fails without throwing', (symbology, text) => {
    expect(encodeBarcode(symbology, text)).toMatchObject({ ok: false, error: { code: 'invalid-value' } });
  });

  test('failures of size come through as results too', () => {
    expect(renderBarcodePng('qr', 'badge:B-001', 1e6, 2)).toMatchObject({ ok: false, error: { code: 'too-large' } });
    expect(renderBarcodePng('qr', '', 2, 2).ok).toBe(false);
  });

  test.each(['code128', 'ean13', 'code39', 'qr'] as const)('%s: the same value, module and quiet zone give the same bytes', (symbology) => {
    const value = symbology === 'ean13' ? '590123412345' : 'ABC-123';
    const first = renderBarcodePng(symbology, value, 3, 2);
    const second = renderBarcodePng(symbology, value, 3, 2);
    expect(first.ok && second.ok && Buffer.from(first.value.png).equals(Buffer.from(second.value.png))).toBe(true);
  });
});
