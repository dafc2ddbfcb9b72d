// Text elements: an optional background, an optional border, then one text op per wrapped line,
// aligned inside the padded box. Lines beyond the box are drawn too: a can-grow band made room.

import type { ReportElement } from '../../model/types';
import { measureText, textLines, type ResolvedStyle } from '../layout';
import type { Box, Op, RectOp, RenderContext, TextOp } from './types';

/** The text op of one line: the style's font, flags (only when set), colour and alignment. */
export function styledText(text: string, box: Box, style: Readonly<ResolvedStyle>): TextOp {
  // Without flags, the usual case, in one literal: the shape then lives as long as the code, so the
  // code reading ops is not compiled again when the collector drops the shapes of members added later,
  // and charts' text ops share it.
  if (!style.bold && !style.italic && !style.underline) {
    return {
      op: 'text', x: box.x, y: box.y, w: box.w, h: box.h, text, family: style.fontFamily, size: style.fontSize,
      color: style.color, halign: style.halign, valign: style.valign, lineHeight: style.lineHeight,
    };
  }
  // Built member by member in the order readers expect; the flags appear only when set.
  const op = { op: 'text', x: box.x, y: box.y, w: box.w, h: box.h, text, family: style.fontFamily, size: style.fontSize } as TextOp;
  if (style.bold) op.bold = true;
  if (style.italic) op.italic = true;
  if (style.underline) op.underline = true;
  op.color = style.color;
  op.halign = style.halign;
  op.valign = style.valign;
  op.lineHeight = style.lineHeight;
  return op;
}

// Each rect in one literal, as charts write theirs, so rects of the same members share one shape.
function boxRects(element: ReportElement, x: number, y: number, style: ResolvedStyle): RectOp[] {
  const { w, h } = element;
  const radius = style.borderRadius;
  const rects: RectOp[] = [];
  const fill = style.background;
  if (fill !== null) rects.push(radius !== 0 ? { op: 'rect', x, y, w, h, fill, radius } : { op: 'rect', x, y, w, h, fill });
  if (style.borderWidth > 0) {
    const stroke = style.borderColor ?? '#000000';
    const strokeWidth = style.borderWidth;
    rects.push(radius !== 0 ? { op: 'rect', x, y, w, h, stroke, strokeWidth, radius } : { op: 'rect', x, y, w, h, stroke, strokeWidth });
  }
  return rects;
}

export function renderText(element: ReportElement, { x, y, style, scope }: RenderContext): Op[] {
  if (element.kind !== 'text') return [];
  const ops: Op[] = boxRects(element, x, y, style);
  const lines = textLines(element, style, scope);
  if (lines.length === 0) return ops;
  const { padding } = style;
  const font = { family: style.fontFamily, size: style.fontSize, bold: style.bold };
  const lineHeight = style.fontSize * style.lineHeight;
  const blockHeight = lines.length * lineHeight;
  const innerHeight = Math.max(0, element.h - 2 * padding);
  const top =
    style.valign === 'middle' ? y + padding + Math.max(0, (innerHeight - blockHeight) / 2)
    : style.valign === 'bottom' ? y + element.h - padding - blockHeight
    : y + padding;
  const available = Math.max(0, element.w - 2 * padding);
  lines.forEach((line, i) => {
    const width = measureText(line, font);
    const left =
      style.halign === 'center' ? x + padding + Math.max(0, (available - width) / 2)
      : style.halign === 'right' ? x + element.w - padding - width
      : x + padding;
    ops.push(styledText(line, { x: left, y: top + i * lineHeight, w: Math.min(width, available), h: lineHeight }, style));
  });
  return ops;
}
