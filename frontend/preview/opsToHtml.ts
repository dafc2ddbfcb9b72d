// Every render op as one absolutely positioned HTML box, the same for the preview, the browser's print and
// the PDF document. Colours from the document pass only as plain colour syntax; text stays raw here and is
// escaped by whoever writes it out.

import { ERROR_TEXTS } from '../engine/expr';
import { cssNumber, px, round2, safeCssColor } from './cssValues';
import { lineBoxStyle } from './lineBox';
import type { BoxGeometry, EllipseOp, HtmlBox, RectOp, RenderOp, ResolveSource, TextOp } from './types';

/** The class of a text that shows an expression error value. */
export const SENTINEL_CLASS = 'preview-sentinel';

const SANS_STACK = "'Liberation Sans', Arial, 'Helvetica Neue', sans-serif";
const FONT_STACKS: Record<string, string> = {
  'Arial': SANS_STACK,
  'Times New Roman': "'Liberation Serif', 'Times New Roman', Times, serif",
  'Courier New': "'Liberation Mono', 'Courier New', Courier, monospace",
};
const H_ALIGN: Record<string, string> = { left: 'flex-start', center: 'center', right: 'flex-end' };
const V_ALIGN: Record<string, string> = { top: 'flex-start', middle: 'center', bottom: 'flex-end' };
const OBJECT_FIT = new Set(['contain', 'cover', 'fill', 'none', 'scale-down']);

/** The HTML box of `op`; an image whose asset `resolveSource` cannot find becomes a placeholder. */
export function opsToHtml(op: RenderOp, resolveSource: ResolveSource): HtmlBox {
  switch (op.op) {
    case 'text': return textBox(op);
    case 'rect': return { kind: 'div', style: shapeStyle(op, op.radius === undefined ? undefined : px(op.radius)), classes: [] };
    case 'ellipse': return { kind: 'div', style: shapeStyle(op, '50%'), classes: [] };
    case 'line': return { kind: 'div', style: lineBoxStyle(op), classes: [] };
    case 'image': return imageBox(op, resolveSource(op.assetId, 'document'), fitOf(op.fit));
    case 'barcode': return imageBox(op, resolveSource(op.assetId, 'generated'), 'fill');
  }
}

function boxStyle({ x, y, w, h }: BoxGeometry): Record<string, string> {
  return { position: 'absolute', left: px(x), top: px(y), width: px(w), height: px(h) };
}

function textBox(op: TextOp): HtmlBox {
  const halign = Object.hasOwn(H_ALIGN, op.halign) ? op.halign : 'left';
  const style = boxStyle(op);
  if (op.w === 0) style.width = 'max-content';
  style.display = 'flex';
  style.justifyContent = H_ALIGN[halign];
  style.alignItems = lookUp(V_ALIGN, op.valign) ?? 'flex-start';
  style.fontFamily = lookUp(FONT_STACKS, op.family) ?? SANS_STACK;
  style.fontSize = px(op.size);
  style.lineHeight = px(round2((op.lineHeight ?? 1.2) * op.size));
  const colour = safeCssColor(op.color);
  if (colour) style.color = colour;
  style.textAlign = halign;
  style.whiteSpace = 'pre';
  style.overflow = 'visible';
  if (op.bold) style.fontWeight = 'bold';
  if (op.italic) style.fontStyle = 'italic';
  if (op.underline) style.textDecoration = 'underline';
  if (op.rotation !== undefined) {
    style.transform = `rotate(${cssNumber(op.rotation)}deg)`;
    style.transformOrigin = 'center';
  }
  if (op.opacity !== undefined) style.opacity = cssNumber(op.opacity);
  const text = String(op.text);
  const classes = ERROR_TEXTS.some(error => text.startsWith(error)) ? [SENTINEL_CLASS] : [];
  return { kind: 'div', style, text, classes };
}

function shapeStyle(op: RectOp | EllipseOp, radius: string | undefined): Record<string, string> {
  const style = boxStyle(op);
  const fill = safeCssColor(op.fill);
  const stroke = safeCssColor(op.stroke);
  if (fill) style.background = fill;
  if (stroke) {
    style.border = `${px(op.strokeWidth ?? 1)} solid ${stroke}`;
    style.boxSizing = 'border-box';
  }
  if (radius !== undefined) style.borderRadius = radius;
  return style;
}

function imageBox(op: BoxGeometry, src: string | undefined, fit: string): HtmlBox {
  if (src === undefined) return { kind: 'placeholder', style: boxStyle(op), classes: [] };
  return { kind: 'img', style: { ...boxStyle(op), objectFit: fit }, src, classes: [] };
}

function fitOf(fit: string): string {
  return OBJECT_FIT.has(fit) ? fit : 'contain';
}

// Own members only, so that a value such as "constructor" finds nothing.
function lookUp(table: Record<string, string>, key: string): string | undefined {
  return Object.hasOwn(table, key) ? table[key] : undefined;
}
