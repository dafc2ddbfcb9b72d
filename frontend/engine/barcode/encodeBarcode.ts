// Encodes a text as a symbol matrix in one of the four symbologies. Deterministic, and it never
// throws: an empty text, a text the symbology cannot hold or an unknown symbology is a failure.

import type { Symbology } from '../../model/types';
import { encodeCode128 } from './code128';
import { encodeCode39 } from './code39';
import { encodeEan13 } from './ean13';
import { invalidValue } from './failure';
import { encodeQr } from './qr';
import type { EncodingResult } from './types';

const ENCODERS: Record<Symbology, (text: string) => EncodingResult> = {
  code128: encodeCode128,
  ean13: encodeEan13,
  code39: encodeCode39,
  qr: encodeQr,
};

export function encodeBarcode(symbology: Symbology, text: string): EncodingResult {
  if (text === '') return invalidValue('barcode: lege waarde');
  if (!Object.hasOwn(ENCODERS, symbology)) return invalidValue(`barcode: onbekende symbologie '${symbology}'`);
  try {
    return ENCODERS[symbology](text);
  } catch (error) {
    // The QR package throws on inputs we have already sized; should it ever, it is still a failure.
    return invalidValue(`barcode: ${error instanceof Error ? error.message : String(error)}`);
  }
}
