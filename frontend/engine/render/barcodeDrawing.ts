// Barcode elements: the value, evaluated as a template, encoded and drawn as a PNG that stretches to
// fill the box, with the value below it when asked. A value that does not encode prints "#VALUE?".
// A linear symbol's bars run over the full height of its box (above the value line when it shows), with
// the quiet zone left and right only: the raster's one bar row is repeated to the box's proportions, so
// stretching the image never shrinks the bars to a strip between quiet bands above and below.
// The encoder is handed in, so a caller can supply QR later (the design canvas fetches it on first use).

import type { ReportElement, Symbology } from '../../model/types';
import { fail, ok, type Result } from '../../model/result';
import type { EncodingResult } from '../barcode/types';
import { MAX_RASTER_PIXELS, MAX_RASTER_SIDE, rasterizeSymbol } from '../barcode/rasterizeSymbol';
import { symbolPng, type BarcodePng } from '../barcode/symbolPng';
import { encodePng } from '../png/encodePng';
import { interpolate, toText } from '../expr';
import { styledText } from './textRenderer';
import type { Op, RenderContext } from './types';

/** Encodes a text as a symbol matrix in a symbology, as encodeBarcode does. */
export type BarcodeEncoder = (symbology: Symbology, text: string) => EncodingResult;

const VALUE_SIZE = 12;
const VALUE_LINE = VALUE_SIZE * 1.2;

/** The bar row of a linear symbol repeated until the image has the box's proportions. */
function linearBarcodePng(symbol: EncodingResult, module: number, quietZone: number, box: { w: number; h: number }): Result<BarcodePng> {
  if (!symbol.ok) return symbol;
  const image = rasterizeSymbol(symbol.value, module, quietZone);
  if (!image.ok) return image;
  const { width, height: rasterHeight, pixels } = image.value;
  // The raster holds the one module row in its middle, between the quiet zone above and below.
  const middle = Math.floor(rasterHeight / 2) * width;
  const barRow = pixels.subarray(middle, middle + width);
  const height = box.w > 0 && box.h > 0 ? Math.max(1, Math.round((width * box.h) / box.w)) : rasterHeight;
  if (height > MAX_RASTER_SIDE || width * height > MAX_RASTER_PIXELS) {
    return fail({ code: 'too-large', message: `barcode: afbeelding van ${width} × ${height} pixels is te groot` });
  }
  const bars = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) bars.set(barRow, y * width);
  return ok({ png: encodePng(width, height, bars), width, height });
}

export function drawBarcode(encode: BarcodeEncoder, element: ReportElement, { x, y, style, scope, addAsset }: RenderContext): Op[] {
  if (element.kind !== 'barcode') return [];
  const { value, symbology, module, quietZone, showText } = element.props;
  const text = toText(interpolate(value, scope));
  const box = { x, y, w: element.w, h: element.h };
  // The value line keeps the bars above it when the box has room for both.
  const barBox = symbology !== 'qr' && showText && box.h > 2 * VALUE_LINE ? { ...box, h: box.h - VALUE_LINE } : box;
  const symbol = encode(symbology, text);
  const image = symbology === 'qr' ? symbolPng(symbol, module, quietZone) : linearBarcodePng(symbol, module, quietZone, barBox);
  if (!image.ok) return [styledText('#VALUE?', { x, y, w: 0, h: 0 }, style)];
  const ops: Op[] = [{ op: 'barcode', ...barBox, assetId: addAsset(image.value.png, image.value.width, image.value.height), alt: text }];
  if (showText) ops.push(styledText(text, box, { ...style, fontSize: VALUE_SIZE, halign: 'center', valign: 'bottom', color: '#000000' }));
  return ops;
}
