// QR Code (ISO/IEC 18004) symbols at level M. The text is split and sized here (shortest segments,
// smallest version); the qrcode package places the codewords and function patterns; the mask is chosen
// here by the standard's penalty score. The matrix has no quiet zone.

import QRCode from 'qrcode';
import { ok } from '../../model/result';
import { invalidValue } from './failure';
import { applyBestMask, applyMask } from './qrMask';
import { planQr, type QrSegment } from './qrSegments';
import type { EncodingResult } from './types';

const utf8 = new TextEncoder();

// The package writes byte segments as given, so they go in as UTF-8 bytes.
const toPackageSegment = ({ mode, text }: QrSegment): QRCode.QRCodeSegment =>
  mode === 'byte' ? { mode, data: utf8.encode(text) } : { mode, data: text };

export function encodeQr(text: string): EncodingResult {
  const plan = planQr(text);
  if (plan === null) return invalidValue('qr: tekst te lang voor versie 40 bij niveau M');
  // The package masks with the pattern it is given; ask for pattern 0, undo it and choose ourselves.
  const symbol = QRCode.create(plan.segments.map(toPackageSegment), {
    version: plan.version, errorCorrectionLevel: 'M', maskPattern: 0,
  });
  const { size, data, reservedBit } = symbol.modules;
  const cells = Uint8Array.from(data);
  applyMask(cells, reservedBit, size, 0);
  applyBestMask(cells, reservedBit, size);
  return ok({ cols: size, rows: size, cells });
}
