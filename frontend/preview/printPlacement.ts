// Where an op sits in the print document. Chromium prints absolutely positioned boxes slowly: each one is a
// paint layer of its own, and printing a page walks the layers of the whole document, so 300 pages of them
// took five times as long as 300 pages of plain lines. Here an op is an ordinary block in the page's flow,
// placed by its margins: its top margin moves it down, its bottom margin gives back that and its height, so
// it takes no room and every op is placed from the page's top edge, never from the op before it. A text of
// one line is a plain block whose text-align puts it where the flex box did, without the flex box.
//
// Chromium keeps lengths in 64ths of a pixel, so every length is cut to a whole 64th here: the margins then
// cancel exactly, and the sum of a hundred ops cannot drift.

import { cssNumber } from './cssValues';
import type { BoxParts } from './opsToHtml';

export interface Extent { x: number; y: number; w: number; h: number }

/**
 * An op ready to print. A `flow` op's `style` holds its margins and size; an op that is turned, partly
 * transparent or starts above the page stays `apart`, absolutely positioned at its geometry as in the
 * preview. A `oneLine` text prints with `oneLineLook` in place of its look. `paints` says when the browser
 * paints the op within its layer: backgrounds and borders first, then texts and images; `extent` is the area
 * it may cover.
 */
export interface PrintBox {
  placement: 'flow' | 'apart';
  style: string;
  oneLine: boolean;
  paints: 'background' | 'foreground';
  extent: Extent;
}

const ALIGN_SHARE: Record<string, number> = { 'flex-start': 0, center: 0.5, 'flex-end': 1 };

/** `parts` (an op's geometry and look) as the print document places it. */
export function printBox(parts: BoxParts): PrintBox {
  const { geometry, look, text } = parts;
  const x = parseFloat(geometry.left);
  const y = parseFloat(geometry.top);
  const w = parseFloat(geometry.width);
  const h = parseFloat(geometry.height);
  const maxContent = geometry.width === 'max-content';
  const paints = text !== undefined || parts.kind === 'img' ? 'foreground' : 'background';
  // A box as wide as its text holds it at its left edge, whatever the alignment.
  const across = maxContent ? 0 : ALIGN_SHARE[look.justifyContent];
  const extent = text !== undefined ? textExtent(look, text, across ?? 0, x, y, maxContent ? 0 : w, h) : { x, y, w, h };
  // Turned or transparent boxes stack on their own; a negative top margin would merge with its neighbour's.
  const stacks = 'transform' in geometry || 'transform' in look || 'opacity' in look;
  if (stacks || !(y >= 0) || !Number.isFinite(x) || !(h >= 0) || !(maxContent || w >= 0)) {
    return { placement: 'apart', style: '', oneLine: false, paints, extent };
  }
  const left = to64th(x);
  const top = to64th(y);
  const width = to64th(w);
  const height = to64th(h);
  if (text !== undefined && text !== '' && across !== undefined && !/[\n\r]/.test(text)) {
    const style = oneLineStyle(look, across, left, top, width, height, maxContent);
    if (style !== undefined) return { placement: 'flow', style, oneLine: true, paints, extent };
  }
  const style = `margin:${length(top)} 0 ${length(-(top + height))} ${length(left)};width:${maxContent ? 'max-content' : length(width)};height:${length(height)}`;
  return { placement: 'flow', style, oneLine: false, paints, extent };
}

/** A one-line text's look without its flex box, in a block of no height. */
export function oneLineLook(look: Record<string, string>): Record<string, string> {
  const { display, justifyContent, alignItems, ...rest } = look;
  return { ...rest, height: '0' };
}

// The flex box put the line at the start, middle or end of its box; a block of no height whose line box
// starts at that place, as wide as the distance from the page's left edge to where its alignment anchors,
// does the same. Right and centred text that might be wider than that distance keeps its flex box, which
// lets it run out to the left.
function oneLineStyle(look: Record<string, string>, across: number, left: number, top: number, width: number,
  height: number, maxContent: boolean): string | undefined {
  const down = ALIGN_SHARE[look.alignItems];
  const lineHeight = to64th(parseFloat(look.lineHeight));
  if (down === undefined || !Number.isFinite(lineHeight)) return undefined;
  if (across > 0 && left < width) return undefined;
  const lineTop = down === 0 ? top : to64th(top + (height - lineHeight) * down);
  if (lineTop < 0) return undefined;
  const margin = `margin:${length(lineTop)} 0 ${length(-lineTop)}`;
  if (across === 0) return `${margin} ${length(left)}${maxContent ? ';width:max-content' : ''}`;
  return `${margin};width:${length(across === 1 ? left + width : 2 * left + width)}`;
}

// Where a text may draw: the engine's widths are estimates and a text may run out of its box, so it is taken
// as wide as one em a character (wider than any Latin letter), from where its alignment anchors it.
function textExtent(look: Record<string, string>, text: string, across: number, x: number, y: number, w: number,
  h: number): Extent {
  const size = parseFloat(look.fontSize) || 0;
  const lineHeight = parseFloat(look.lineHeight) || 0;
  const wide = Math.max(w, text.length * size) + size;
  const lineTop = y + (h - lineHeight) * (ALIGN_SHARE[look.alignItems] ?? 0);
  const top = Math.min(y, lineTop);
  return { x: x + (w - wide) * across, y: top, w: wide, h: Math.max(y + h, lineTop + lineHeight) - top };
}

function to64th(value: number): number {
  return Math.trunc(value * 64) / 64;
}

// Lengths repeat from op to op (a row's top, a column's edge), so each is written once.
const LENGTHS = new Map<number, string>();

function length(value: number): string {
  let text = LENGTHS.get(value);
  if (text === undefined) {
    if (LENGTHS.size > 50_000) LENGTHS.clear();
    LENGTHS.set(value, text = value === 0 ? '0' : cssNumber(value) + 'px');
  }
  return text;
}

/** Whether two extents share any area; touching edges do not. */
export function overlaps(a: Extent, b: Extent): boolean {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
