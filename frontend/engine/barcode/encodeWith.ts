// Encodes a text as a symbol matrix in one of the four symbologies, with the QR encoder handed in: the
// linear ones are small, while QR carries the qrcode package, which the design canvas fetches only when
// it first draws a QR code. Deterministic, and it never throws: an empty text, a text the symbology
// cannot hold or an unknown symbology is a failure.

import type { Symbology } from '../../model/types';
import { encodeCode128 } from './code128';
import { encodeCode39 } from './code39';
import { encodeEan13 } from './ean13';
import { invalidValue } from './failure';
import type { EncodingResult } from './types';

export type SymbolEncoder = (text: string) => EncodingResult;

export function encodeWith(encodeQr: SymbolEncoder, symbology: Symbology, text: string): EncodingResult {
  const encoders: Record<Symbology, SymbolEncoder> = { code128: encodeCode128, ean13: encodeEan13, code39: encodeCode39, qr: encodeQr };
  if (text === '') return invalidValue('barcode: lege waarde');
  if (!Object.hasOwn(encoders, symbology)) return invalidValue(`barcode: onbekende symbologie '${symbology}'`);
  try {
    return encoders[symbology](text);
  } catch (error) {
    // The QR package throws on inputs we have already sized; should it ever, it is still a failure.
    return invalidValue(`barcode: ${error instanceof Error ? error.message : String(error)}`);
  }
}
