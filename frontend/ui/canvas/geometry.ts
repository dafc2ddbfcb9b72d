// Page geometry of the designer canvas: the page and band rectangles in document pixels or at a zoom, and
// the conversion of pointer positions. Bands stack from the top margin in document order, hidden ones too.

import { marginPx, pageSizePx, type ReportDocument } from '../../model';
import type { Point, Rect } from './types';

export interface PageGeometry {
  page: Rect;
  contentWidth: number;
  /** Band rectangles on the page, in document order. */
  bands: { id: string; rect: Rect }[];
}

/** Rounds to 2 decimals and never gives −0. */
export function round2(value: number): number {
  const rounded = Math.round(value * 100) / 100;
  return rounded === 0 ? 0 : rounded;
}

export const scaleRect = (r: Rect, zoom: number): Rect => ({ x: r.x * zoom, y: r.y * zoom, w: r.w * zoom, h: r.h * zoom });

/** The page and its bands, scaled by `zoom` (1 gives document pixels). */
export function pageGeometry(doc: ReportDocument, zoom = 1): PageGeometry {
  const { width, height } = pageSizePx(doc.page);
  const left = marginPx(doc.page, 'left');
  const contentWidth = width - left - marginPx(doc.page, 'right');
  let top = marginPx(doc.page, 'top');
  const bands = doc.bands.map(band => {
    const rect = scaleRect({ x: left, y: top, w: contentWidth, h: band.height }, zoom);
    top += band.height;
    return { id: band.id, rect };
  });
  return { page: scaleRect({ x: 0, y: 0, w: width, h: height }, zoom), contentWidth: contentWidth * zoom, bands };
}

/** A client position as document pixels on the page. */
export function toDocumentPoint(client: Point, pageClient: Point, zoom: number): Point {
  return { x: (client.x - pageClient.x) / zoom, y: (client.y - pageClient.y) / zoom };
}

/** Whether two rectangles overlap; touching edges do not count. */
export const overlaps = (a: Rect, b: Rect): boolean =>
  a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
