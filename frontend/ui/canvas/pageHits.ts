// Where a page point lands: which band holds it and the page rectangles of the elements, for marquee
// selection and drops. Page points and rectangles are in document pixels from the page's top-left corner.

import type { ReportDocument } from '../../model';
import { pageGeometry } from './geometry';
import type { Point, Rect } from './types';

export interface PlacedElement { id: string; bandId: string; visible: boolean; rect: Rect }

/** The band under `point` with the point relative to it, or undefined outside every band. */
export function bandAt(doc: ReportDocument, point: Point): { bandId: string; local: Point } | undefined {
  for (const { id, rect } of pageGeometry(doc).bands) {
    const inside = point.x >= rect.x && point.x <= rect.x + rect.w && point.y >= rect.y && point.y < rect.y + rect.h;
    if (inside) return { bandId: id, local: { x: point.x - rect.x, y: point.y - rect.y } };
  }
  return undefined;
}

/** Every element with its rectangle on the page, in document order. */
export function placedElements(doc: ReportDocument): PlacedElement[] {
  const bands = pageGeometry(doc).bands;
  return doc.bands.flatMap((band, i) => band.elements.map(e => ({
    id: e.id, bandId: band.id, visible: e.visible,
    rect: { x: bands[i].rect.x + e.x, y: bands[i].rect.y + e.y, w: e.w, h: e.h },
  })));
}
