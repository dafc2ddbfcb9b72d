// Barcodes on the design canvas, drawn as print draws them, except that the QR encoder (the qrcode
// package, the largest piece of the barcode code) is fetched the first time a QR code is drawn, so the
// designer's first screen does not carry it. Until it is in, a QR code shows as a neutral box;
// `qrEncoderArrived` then turns true and the canvas draws the page again.

import { signal } from '@preact/signals';
import { encodeWith, type SymbolEncoder } from '../../engine/barcode/encodeWith';
import { drawBarcode } from '../../engine/render/barcodeDrawing';
import type { Op, RenderContext } from '../../engine/render';
import type { ReportElement, Symbology } from '../../model/types';

let encodeQr: SymbolEncoder | undefined;
let loading: Promise<void> | undefined;

export const qrEncoderArrived = signal(false);

function fetchQrEncoder(): void {
  loading ??= import('../../engine/barcode/qr').then(
    module => { encodeQr = module.encodeQr; qrEncoderArrived.value = true; },
    // A failed fetch (the server went away) is tried again at the next drawing; the box stays meanwhile.
    () => { loading = undefined; },
  );
}

// Only called for QR once the encoder is in (see below).
const encode = (symbology: Symbology, text: string) => encodeWith(encodeQr!, symbology, text);

export function renderDesignBarcode(element: ReportElement, context: RenderContext): Op[] {
  if (element.kind !== 'barcode') return [];
  if (element.props.symbology === 'qr' && !encodeQr) {
    fetchQrEncoder();
    return [{ op: 'rect', x: context.x, y: context.y, w: element.w, h: element.h, fill: '#f4f4f4', stroke: '#c8c8c8', strokeWidth: 1 }];
  }
  return drawBarcode(encode, element, context);
}
