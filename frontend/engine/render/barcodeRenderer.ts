// The barcode renderer of print, preview and export: every symbology, QR included, encoded on the spot.

import type { ReportElement } from '../../model/types';
import { encodeBarcode } from '../barcode/encodeBarcode';
import { drawBarcode } from './barcodeDrawing';
import type { Op, RenderContext } from './types';

export function renderBarcode(element: ReportElement, context: RenderContext): Op[] {
  return drawBarcode(encodeBarcode, element, context);
}
