// The legend: a colour swatch and a label per entry, in rows above or below the plot (wrapping to
// the next row when one is full) or in a column to its right. Entries that find no room are left out
// rather than drawn over the plot.

import type { ChartProps } from '../../model/types';
import type { Op } from '../render/types';
import { chartText, fitText, lineHeightOf, widthOf, type TextLook } from './chartText';
import { inset, type Rect } from './geometry';

export interface LegendEntry {
  label: string;
  color: string;
}

const SWATCH_GAP = 4;
const ENTRY_GAP = 12;

/** Draws the legend inside `area` and answers the room left for the plot. */
export function drawLegend(
  entries: readonly LegendEntry[], position: NonNullable<ChartProps['legend']>, area: Rect, look: TextLook, ops: Op[],
): Rect {
  if (position === 'none' || entries.length === 0) return area;
  const lineHeight = lineHeightOf(look);
  const swatch = Math.round(look.font.size * 0.8);
  if (position === 'right') {
    const widest = Math.max(...entries.map((entry) => widthOf(entry.label, look)));
    const textWidth = Math.min(widest, area.w * 0.35 - swatch - SWATCH_GAP);
    const columnWidth = swatch + SWATCH_GAP + Math.max(0, textWidth);
    const fitting = Math.max(0, Math.floor(area.h / lineHeight));
    const shown = entries.slice(0, fitting);
    const top = area.y + (area.h - shown.length * lineHeight) / 2;
    const left = area.x + area.w - columnWidth;
    shown.forEach((entry, i) => drawEntry(entry, left, top + i * lineHeight, textWidth, swatch, look, ops));
    return inset(area, 0, columnWidth + ENTRY_GAP, 0, 0);
  }
  const rows = legendRows(entries, area.w, swatch, look);
  // At most as many rows as leave the plot half the height.
  const rowCount = Math.min(rows.length, Math.max(1, Math.floor((area.h / 2) / lineHeight)));
  const top = position === 'top' ? area.y : area.y + area.h - rowCount * lineHeight;
  rows.slice(0, rowCount).forEach((row, r) => {
    let x = area.x + (area.w - row.width) / 2;
    for (const { entry, textWidth } of row.entries) {
      drawEntry(entry, x, top + r * lineHeight, textWidth, swatch, look, ops);
      x += swatch + SWATCH_GAP + textWidth + ENTRY_GAP;
    }
  });
  const used = rowCount * lineHeight + SWATCH_GAP;
  return position === 'top' ? inset(area, used, 0, 0, 0) : inset(area, 0, 0, used, 0);
}

interface LegendRow {
  entries: { entry: LegendEntry; textWidth: number }[];
  width: number;
}

function legendRows(entries: readonly LegendEntry[], width: number, swatch: number, look: TextLook): LegendRow[] {
  const rows: LegendRow[] = [];
  let row: LegendRow = { entries: [], width: 0 };
  const maxText = Math.max(0, width / 2 - swatch - SWATCH_GAP);
  for (const entry of entries) {
    const textWidth = Math.min(widthOf(entry.label, look), maxText);
    const entryWidth = swatch + SWATCH_GAP + textWidth;
    const needed = row.entries.length === 0 ? entryWidth : row.width + ENTRY_GAP + entryWidth;
    if (row.entries.length > 0 && needed > width) {
      rows.push(row);
      row = { entries: [], width: 0 };
    }
    row.width = row.entries.length === 0 ? entryWidth : row.width + ENTRY_GAP + entryWidth;
    row.entries.push({ entry, textWidth });
  }
  if (row.entries.length > 0) rows.push(row);
  return rows;
}

function drawEntry(entry: LegendEntry, x: number, y: number, textWidth: number, swatch: number, look: TextLook, ops: Op[]): void {
  const lineHeight = lineHeightOf(look);
  ops.push({ op: 'rect', x, y: y + (lineHeight - swatch) / 2, w: swatch, h: swatch, fill: entry.color });
  const text = fitText(entry.label, textWidth, look);
  if (text !== '') ops.push(chartText(text, x + swatch + SWATCH_GAP, y, textWidth, look, 'left'));
}
