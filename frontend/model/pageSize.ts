// Page sizes: the named formats in millimetres, and the page size in pixels for the layout and preview.

import type { Page } from './types';

export const PX_PER_MM = 96 / 25.4;

export const PAGE_FORMATS_MM = {
  a4: { widthMm: 210, heightMm: 297 },
  a5: { widthMm: 148, heightMm: 210 },
  letter: { widthMm: 215.9, heightMm: 279.4 },
} as const;

export const CUSTOM_PAGE_MIN_MM = 12;
export const CUSTOM_PAGE_MAX_MM = 2160;

/** The page's width and height in millimetres, orientation applied. */
export function pageSizeMm(page: Page): { widthMm: number; heightMm: number } {
  const portrait = page.format === 'custom'
    ? { widthMm: page.widthMm ?? 210, heightMm: page.heightMm ?? 297 }
    : PAGE_FORMATS_MM[page.format];
  return page.orientation === 'landscape'
    ? { widthMm: portrait.heightMm, heightMm: portrait.widthMm }
    : { widthMm: portrait.widthMm, heightMm: portrait.heightMm };
}

/** The page's width and height in CSS pixels, unrounded. */
export function pageSizePx(page: Page): { width: number; height: number } {
  const { widthMm, heightMm } = pageSizeMm(page);
  return { width: widthMm * PX_PER_MM, height: heightMm * PX_PER_MM };
}

/** A margin in pixels, whatever the page unit. */
export function marginPx(page: Page, side: keyof Page['margins']): number {
  return page.unit === 'mm' ? page.margins[side] * PX_PER_MM : page.margins[side];
}
