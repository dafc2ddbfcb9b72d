// The paper size of a printed report: the first page's size in millimetres, A4 when there is no page.

import { round2 } from './cssValues';
import type { RenderedPage } from './types';

const MM_PER_PX = 25.4 / 96;

export function paperSizeMm(pages: readonly RenderedPage[]): { widthMm: number; heightMm: number } {
  const first = pages[0];
  if (!first) return { widthMm: 210, heightMm: 297 };
  return { widthMm: round2(first.width * MM_PER_PX), heightMm: round2(first.height * MM_PER_PX) };
}

/** The @page rule that sets that paper size without margins. */
export function pageRule(pages: readonly RenderedPage[]): string {
  const { widthMm, heightMm } = paperSizeMm(pages);
  return `@page { size: ${widthMm}mm ${heightMm}mm; margin: 0 }`;
}
