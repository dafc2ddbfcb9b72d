// The sheet's columns from the horizontal positions of the text elements across the report: left
// edges within a few pixels of each other are one column (the aligned columns of a table), and a
// column is as wide as its widest element.

import type { TextElement } from '../model';

/** Left edges this close (in pixels) fall into one column. */
const ALIGNED_PX = 6;
/** About one character of the spreadsheet's default font, in pixels. */
const PX_PER_CHARACTER = 7;

export interface SheetColumns {
  /** The column of an element's left edge, counted from 0. */
  columnOf(x: number): number;
  /** Widths in characters, by column. */
  widths: number[];
}

export function sheetColumns(elements: readonly TextElement[]): SheetColumns {
  const byX = [...elements].sort((a, b) => a.x - b.x);
  const index = new Map<number, number>();
  const widths: number[] = [];
  let start = Number.NEGATIVE_INFINITY;
  for (const element of byX) {
    if (element.x - start > ALIGNED_PX) {
      start = element.x;
      widths.push(0);
    }
    const column = widths.length - 1;
    index.set(element.x, column);
    widths[column] = Math.max(widths[column], Math.round((element.w / PX_PER_CHARACTER) * 100) / 100);
  }
  return { columnOf: x => index.get(x) ?? 0, widths: widths.map(width => Math.max(2, Math.min(100, width))) };
}
