// Page changes the inspector makes beyond a single member.

import { pageSizeMm, type Page, type PagePatch } from '../../model';

const round2 = (value: number) => Math.round(value * 100) / 100;

/** A new page format; switching to a custom size starts from the size the page has now, so nothing on it moves. */
export function formatPatch(page: Page, format: Page['format']): PagePatch {
  if (format !== 'custom') return { format };
  // The stored custom size is the portrait one; the orientation turns it.
  const { widthMm, heightMm } = pageSizeMm({ ...page, orientation: 'portrait' });
  return { format, widthMm: round2(widthMm), heightMm: round2(heightMm) };
}
