// Every render op as one absolutely positioned HTML box, the same for the preview, the browser's print and
// the PDF document. A box has two parts: where it is (position, size, turn) and how it looks (fonts,
// colours, alignment), so that the PDF document can share one class among every box that looks the same.
// Colours from the document pass only as plain colour syntax; text stays raw here and is escaped by
// whoever writes it out.

import { ERROR_TEXTS } from '../engine/expr';
import { cssNumber, px, round2, safeCssColor } from './cssValues';
import { lineBoxParts } from './lineBox';
import { pathBoxParts } from './pathBox';
import type { PathOp } from '../engine/render/types';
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

/**
 * An op's box split in two, each a set of camelCase CSS declarations in writing order: `geometry` (left,
 * top, width, height and a turn; `position: absolute` is left to the writer) and `look` (the rest).
 */
export interface BoxParts {
  kind: HtmlBox['kind'];
  geometry: Record<string, string>;
  look: Record<string, string>;
  text?: string;
  src?: string;
  classes: string[];
}

/** The HTML box of `op`; an image whose asset `resolveSource` cannot find becomes a placeholder. */
export function opsToHtml(op: RenderOp, resolveSource: ResolveSource): HtmlBox {
  const { geometry, look, ...box } = opParts(op, resolveSource);
  return { ...box, style: { position: 'absolute', ...geometry, ...look } };
}

/** The box of `op` as geometry and look. */
export function opParts(op: RenderOp, resolveSource: ResolveSource): BoxParts {
  switch (op.op) {
    case 'text': return textParts(op);
    case 'rect': return shapeParts(op, op.radius === undefined ? undefined : px(op.radius));
    case 'ellipse': return shapeParts(op, '50%');
    case 'line': return { kind: 'div', ...lineBoxParts(op), classes: [] };
    case 'image': return imageParts(op, resolveSource(op.assetId, 'document'), fitOf(op.fit));
    case 'barcode': return imageParts(op, resolveSource(op.assetId, 'generated'), 'fill');
    case 'path': return pathParts(op);
  }
}

function boxGeometry({ x, y, w, h }: BoxGeometry): Record<string, string> {
  return { left: px(x), top: px(y), width: px(w), height: px(h) };
}

function textParts(op: TextOp): BoxParts {
  const halign = Object.hasOwn(H_ALIGN, op.halign) ? op.halign : 'left';
  const geometry = boxGeometry(op);
  if (op.w === 0) geometry.width = 'max-content';
  const look: Record<string, string> = {
    display: 'flex',
    justifyContent: H_ALIGN[halign],
    alignItems: lookUp(V_ALIGN, op.valign) ?? 'flex-start',
    fontFamily: lookUp(FONT_STACKS, op.family) ?? SANS_STACK,
    fontSize: px(op.size),
    lineHeight: px(round2((op.lineHeight ?? 1.2) * op.size)),
  };
  const colour = safeCssColor(op.color);
  if (colour) look.color = colour;
  look.textAlign = halign;
  look.whiteSpace = 'pre';
  look.overflow = 'visible';
  if (op.bold) look.fontWeight = 'bold';
  if (op.italic) look.fontStyle = 'italic';
  if (op.underline) look.textDecoration = 'underline';
  if (op.rotation !== undefined) {
    look.transform = `rotate(${cssNumber(op.rotation)}deg)`;
    look.transformOrigin = 'center';
  }
  if (op.opacity !== undefined) look.opacity = cssNumber(op.opacity);
  const text = String(op.text);
  const classes = ERROR_TEXTS.some(error => text.startsWith(error)) ? [SENTINEL_CLASS] : [];
  return { kind: 'div', geometry, look, text, classes };
}

function shapeParts(op: RectOp | EllipseOp, radius: string | undefined): BoxParts {
  const look: Record<string, string> = {};
  const fill = safeCssColor(op.fill);
  const stroke = safeCssColor(op.stroke);
  if (fill) look.background = fill;
  if (stroke) {
    look.border = `${px(op.strokeWidth ?? 1)} solid ${stroke}`;
    look.boxSizing = 'border-box';
  }
  if (radius !== undefined) look.borderRadius = radius;
  return { kind: 'div', geometry: boxGeometry(op), look, classes: [] };
}

function imageParts(op: BoxGeometry, src: string | null | undefined, fit: string): BoxParts {
  if (src == null) return { kind: 'placeholder', geometry: boxGeometry(op), look: {}, classes: [] };
  return { kind: 'img', geometry: boxGeometry(op), look: { objectFit: fit }, src, classes: [] };
}

// A path with nothing to draw becomes an empty box, so every op still answers one box.
function pathParts(op: PathOp): BoxParts {
  const parts = pathBoxParts(op);
  if (parts === null) return { kind: 'div', geometry: { left: '0px', top: '0px', width: '0px', height: '0px' }, look: {}, classes: [] };
  return { kind: 'img', geometry: parts.geometry, look: {}, src: parts.src, classes: [] };
}

function fitOf(fit: string): string {
  return OBJECT_FIT.has(fit) ? fit : 'contain';
}

// Own members only, so that a value such as "constructor" finds nothing.
function lookUp(table: Record<string, string>, key: string): string | undefined {
  return Object.hasOwn(table, key) ? table[key] : undefined;
}
