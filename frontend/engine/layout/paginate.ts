// Pagination: measured items placed top-down from the content top. Bands are never split; one that
// does not fit starts a new page, unless the page is still empty, where it is placed anyway and may
// run past the content bottom. No page is ever empty except the only one of an empty report.

import type { PlacedBand, SequenceItem } from './types';

export interface ContentArea {
  contentTop: number;
  contentBottom: number;
}

/** The placed bands of each page, in order; always at least one page. */
export function paginate(items: readonly SequenceItem[], area: ContentArea): PlacedBand[][] {
  const { contentTop, contentBottom } = area;
  const pages: PlacedBand[][] = [];
  let current: PlacedBand[] = [];
  let y = contentTop;
  const closePage = () => {
    if (current.length === 0 && pages.length > 0) return;
    pages.push(current);
    current = [];
    y = contentTop;
  };
  for (let i = 0; i < items.length; i++) {
    const item = items[i];
    const { band } = item;
    if (band.pageBreakBefore && current.length > 0) closePage();
    if (band.type === 'group-header' && band.keepTogether && current.length > 0) {
      if (y + keptHeight(items, i) > contentBottom) closePage();
    }
    if (y + item.height > contentBottom && current.length > 0) closePage();
    const placed: PlacedBand = { band, y, height: item.height, row: item.row, aggregates: item.aggregates };
    if (item.groupStart) placed.groupStart = item.groupStart;
    current.push(placed);
    y += item.height;
    if (band.pageBreakAfter) closePage();
  }
  // The last page is finished only when it holds bands, or when there is no page at all yet.
  closePage();
  return pages;
}

// A group header keeps together with the headers that follow it directly and the item after them.
function keptHeight(items: readonly SequenceItem[], start: number): number {
  let sum = 0;
  let i = start;
  while (i < items.length && items[i].band.type === 'group-header') sum += items[i++].height;
  return i < items.length ? sum + items[i].height : sum;
}
