// The texts of a chart: one text op per label in the chart's font, widths from the shared text
// metrics, long labels cut with an ellipsis to the width they may take.

import { measureText, type Font } from '../layout';
import type { TextOp } from '../render/types';

const ELLIPSIS = '…';

// Made once per chart element and read by every label: the font as the text metrics take it, so
// measuring builds nothing, the colour, and the widths of the labels measured in it so far.
export interface TextLook {
  font: Font;
  color: string;
  widths: Map<string, number>;
  /** How many widths `widths` keeps before it starts over. */
  remembered: number;
}

export const lineHeightOf = (look: TextLook) => look.font.size * 1.2;

/** The width of a label the chart writes again and again: a category, tick or legend entry. */
export function widthOf(text: string, look: TextLook): number {
  let width = look.widths.get(text);
  if (width === undefined) {
    width = measureText(text, look.font);
    if (look.widths.size >= look.remembered) look.widths.clear();
    look.widths.set(text, width);
  }
  return width;
}

/** The width of a text written once, such as a value or a title: measured, not remembered. */
export const measuredWidth = (text: string, look: TextLook) => measureText(text, look.font);

/** `text` itself when it fits `width`, else its longest start that fits with an ellipsis after it. */
export function fitText(text: string, width: number, look: TextLook): string {
  if (measuredWidth(text, look) <= width) return text;
  const chars = Array.from(text);
  // Binary search over the kept length: widths only grow with it.
  let low = 0;
  let high = chars.length;
  while (low < high) {
    const mid = Math.ceil((low + high) / 2);
    if (measuredWidth(chars.slice(0, mid).join('') + ELLIPSIS, look) <= width) low = mid;
    else high = mid - 1;
  }
  return low === 0 ? '' : chars.slice(0, low).join('').trimEnd() + ELLIPSIS;
}

/**
 * A text op in the box at `x`, `y` of width `w`, aligned inside it by the consumer. Written whole in
 * one literal, members in the order of text elements' ops: an op given a member afterwards gets a
 * shape the collector may drop between renders, and the code reading ops starts over each time.
 */
export function chartText(
  text: string, x: number, y: number, w: number, look: TextLook, halign: 'left' | 'center' | 'right', color?: string,
): TextOp {
  const { font } = look;
  const width = Math.max(0, w);
  const h = lineHeightOf(look);
  const ink = color ?? look.color;
  return font.bold
    ? { op: 'text', x, y, w: width, h, text, family: font.family, size: font.size, bold: true, color: ink, halign, valign: 'top', lineHeight: 1.2 }
    : { op: 'text', x, y, w: width, h, text, family: font.family, size: font.size, color: ink, halign, valign: 'top', lineHeight: 1.2 };
}

/** Text on a filled mark: black on light fills, white on dark ones; black on a colour it cannot read. */
export function textColorOn(fill: string): string {
  if (!/^#[0-9a-f]{6}$/i.test(fill)) return '#000000';
  const [r, g, b] = [1, 3, 5].map((i) => parseInt(fill.slice(i, i + 2), 16));
  return 0.2126 * r + 0.7152 * g + 0.0722 * b > 140 ? '#000000' : '#ffffff';
}
