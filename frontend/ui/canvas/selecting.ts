// Marquee selection and placing new elements. A marquee under 3 px both ways is a click; otherwise it picks
// every visible element it overlaps (touching edges do not count), in any band.

import { def, type ElementKind } from '../../model';
import { overlaps, round2 } from './geometry';
import type { Point, Rect } from './types';

export const MARQUEE_MIN = 3;
export const DEFAULT_NEW_POSITION: Point = { x: 12, y: 12 };

/** The rectangle spanned by the press point and the current point. */
export const marqueeRect = (a: Point, b: Point): Rect =>
  ({ x: Math.min(a.x, b.x), y: Math.min(a.y, b.y), w: Math.abs(a.x - b.x), h: Math.abs(a.y - b.y) });

export const isClick = (r: Rect): boolean => r.w < MARQUEE_MIN && r.h < MARQUEE_MIN;

/** The ids of the visible elements whose page rectangles overlap the marquee. */
export function marqueeSelection(marquee: Rect, elements: { id: string; visible: boolean; rect: Rect }[]): string[] {
  return elements.filter(e => e.visible && overlaps(e.rect, marquee)).map(e => e.id);
}

const clamp = (v: number, lo: number, hi: number) => Math.min(Math.max(v, lo), Math.max(lo, hi));

/** Where a new element goes: its top-left at `corner`, clamped into the page width and the band height. */
export function placeAt(kind: ElementKind, corner: Point, pageWidth: number, bandHeight: number): Point {
  const { w, h } = def(kind).defaultSize;
  return { x: round2(clamp(corner.x, 0, pageWidth - w)), y: round2(clamp(corner.y, 0, bandHeight - h)) };
}

/** A toolbox click: centred on the viewport centre, or at (12, 12) when none is known. */
export function placeCentred(kind: ElementKind, center: Point | undefined, pageWidth: number, bandHeight: number): Point {
  if (!center) return DEFAULT_NEW_POSITION;
  const { w, h } = def(kind).defaultSize;
  return placeAt(kind, { x: center.x - w / 2, y: center.y - h / 2 }, pageWidth, bandHeight);
}
