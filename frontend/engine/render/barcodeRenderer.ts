// Barcode elements: the value, evaluated as a template, encoded and drawn as a PNG that stretches to
// fill the box, with the value below it when asked. A value that does not encode prints "#VALUE?".

import type { ReportElement } from '../../model/types';
import { renderBarcodePng } from '../barcode';
import { interpolate, toText } from '../expr';
import { styledText } from './textRenderer';
import type { Op, RenderContext } from './types';

export function renderBarcode(element: ReportElement, { x, y, style, scope, addAsset }: RenderContext): Op[] {
  if (element.kind !== 'barcode') return [];
  const { value, symbology, module, quietZone, showText } = element.props;
  const text = toText(interpolate(value, scope));
  const image = renderBarcodePng(symbology, text, module, quietZone);
  if (!image.ok) return [styledText('#VALUE?', { x, y, w: 0, h: 0 }, style)];
  const box = { x, y, w: element.w, h: element.h };
  const ops: Op[] = [{ op: 'barcode', ...box, assetId: addAsset(image.value.png, image.value.width, image.value.height), alt: text }];
  if (showText) ops.push(styledText(text, box, { ...style, fontSize: 12, halign: 'center', valign: 'bottom', color: '#000000' }));
  return ops;
}
