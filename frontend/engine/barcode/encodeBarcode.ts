// Encodes a text as a symbol matrix in one of the four symbologies, QR included; see encodeWith.

import type { Symbology } from '../../model/types';
import { encodeWith } from './encodeWith';
import { encodeQr } from './qr';
import type { EncodingResult } from './types';

export function encodeBarcode(symbology: Symbology, text: string): EncodingResult {
  return encodeWith(encodeQr, symbology, text);
}
