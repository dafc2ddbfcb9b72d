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
  // Each label measured once, here; drawing an entry cuts only labels wider than their room.
  const widths: number[] = [];
  for (const entry of entries) widths.push(widthOf(entry.label, look));
  if (position === 'right') {
    let widest = -Infinity;
    for (const width of widths) widest = Math.max(widest, width);
    const textWidth = Math.min(widest, area.w * 0.35 - swatch - SWATCH_GAP);
    const columnWidth = swatch + SWATCH_GAP + Math.max(0, textWidth);
    const fitting = Math.max(0, Math.floor(area.h / lineHeight));
    const shown = Math.min(entries.length, fitting);
    const top = area.y + (area.h - shown * lineHeight) / 2;
    const left = area.x + area.w - columnWidth;
    for (let i = 0; i < shown; i++) drawEntry(entries[i], widths[i], left, top + i * lineHeight, textWidth, swatch, look, ops);
    return inset(area, 0, columnWidth + ENTRY_GAP, 0, 0);
  }
  const rows = legendRows(widths, area.w, swatch);
  // At most as many rows as leave the plot half the height.
  const rowCount = Math.min(rows.length, Math.max(1, Math.floor((area.h / 2) / lineHeight)));
  const top = position === 'top' ? area.y : area.y + area.h - rowCount * lineHeight;
  for (let r = 0; r < rowCount; r++) {
    const row = rows[r];
    let x = area.x + (area.w - row.width) / 2;
    for (let i = row.first; i < row.end; i++) {
      const textWidth = Math.min(widths[i], row.maxText);
      drawEntry(entries[i], widths[i], x, top + r * lineHeight, textWidth, swatch, look, ops);
      x += swatch + SWATCH_GAP + textWidth + ENTRY_GAP;
    }
  }
  const used = rowCount * lineHeight + SWATCH_GAP;
  return position === 'top' ? inset(area, used, 0, 0, 0) : inset(area, 0, 0, used, 0);
}

/** One row of the legend: entries `first` up to `end`, and their width together. */
interface LegendRow {
  first: number;
  end: number;
  width: number;
  /** The most a label may take: half the legend's width less its swatch. */
  maxText: number;
}

function legendRows(widths: readonly number[], width: number, swatch: number): LegendRow[] {
  const rows: LegendRow[] = [];
  const maxText = Math.max(0, width / 2 - swatch - SWATCH_GAP);
  let row: LegendRow = { first: 0, end: 0, width: 0, maxText };
  for (let i = 0; i < widths.length; i++) {
    const entryWidth = swatch + SWATCH_GAP + Math.min(widths[i], maxText);
    const empty = row.end === row.first;
    if (!empty && row.width + ENTRY_GAP + entryWidth > width) {
      rows.push(row);
      row = { first: i, end: i, width: 0, maxText };
    }
    row.width = row.end === row.first ? entryWidth : row.width + ENTRY_GAP + entryWidth;
    row.end = i + 1;
  }
  if (row.end > row.first) rows.push(row);
  return rows;
}

function drawEntry(
  entry: LegendEntry, labelWidth: number, x: number, y: number, textWidth: number, swatch: number, look: TextLook, ops: Op[],
): void {
  const lineHeight = lineHeightOf(look);
  ops.push({ op: 'rect', x, y: y + (lineHeight - swatch) / 2, w: swatch, h: swatch, fill: entry.color });
  const text = labelWidth <= textWidth ? entry.label : fitText(entry.label, textWidth, look);
  if (text !== '') ops.push(chartText(text, x + swatch + SWATCH_GAP, y, textWidth, look, 'left'));
}
