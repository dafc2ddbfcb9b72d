// Which pages of a stack of sheets are worth drawing: those that reach into the visible part of their
// scroller, widened by a margin above and below so scrolling rarely meets an empty sheet. Sheets are
// stacked top to bottom without overlap, so a binary search finds the first one.

/** Where sheet `index` lies in the scroller's content, in pixels. */
export interface SheetPlaces {
  count: number;
  topOf(index: number): number;
  heightOf(index: number): number;
}

/** First and last index (inclusive) of the sheets that reach into the view widened by `margin`; null for none. */
export function pagesInView(sheets: SheetPlaces, viewTop: number, viewHeight: number, margin: number): { first: number; last: number } | null {
  const from = viewTop - margin;
  const to = viewTop + viewHeight + margin;
  let low = 0;
  let high = sheets.count;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (sheets.topOf(middle) + sheets.heightOf(middle) < from) low = middle + 1;
    else high = middle;
  }
  if (low >= sheets.count || sheets.topOf(low) > to) return null;
  let last = low;
  while (last + 1 < sheets.count && sheets.topOf(last + 1) <= to) last++;
  return { first: low, last };
}
