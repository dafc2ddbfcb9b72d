// Resizing an element by one of its eight handles: the named edges follow the pointer, snap to the band's
// targets and never bring the element below 4 px; the opposite edges stay put.

import type { Band, ReportElement } from '../../model';
import { round2 } from './geometry';
import { guideAt, nearestTarget, snapDistance, snapTargets } from './snapping';
import type { CanvasCommand, Guide, Point, Rect } from './types';

export const MIN_ELEMENT_SIZE = 4;
export const HANDLES = ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'] as const;
export type Handle = (typeof HANDLES)[number];

export interface ResizeSnapshot {
  element: ReportElement;
  band: Band;
  handle: Handle;
  pageWidth: number;
  contentWidth: number;
}

const clamp = (v: number, lo: number, hi: number) => Math.min(Math.max(v, lo), hi);

/** The rectangle a drag of the handle by `delta` gives, with the guides of the snapped edges. */
export function resizeRect(snap: ResizeSnapshot, delta: Point, zoom: number): { rect: Rect; guides: Guide[] } {
  const { element: e, handle } = snap;
  let left = e.x, right = e.x + e.w, top = e.y, bottom = e.y + e.h;
  const targets = snapTargets(snap.band, snap.contentWidth, new Set([e.id]));
  const distance = snapDistance(zoom);
  const guides: Guide[] = [];
  const snapEdge = (axis: 'x' | 'y', edge: number, list: number[], all: typeof targets.x) => {
    const hit = nearestTarget(edge, list, distance);
    if (!hit) return edge;
    guides.push(guideAt(axis, hit.value, all));
    return hit.value;
  };
  if (handle.includes('e')) right = Math.max(left + MIN_ELEMENT_SIZE, snapEdge('x', Math.max(left + MIN_ELEMENT_SIZE, right + delta.x), targets.x.end, targets.x));
  if (handle.includes('w')) left = Math.min(right - MIN_ELEMENT_SIZE, snapEdge('x', Math.min(right - MIN_ELEMENT_SIZE, left + delta.x), targets.x.start, targets.x));
  if (handle.includes('s')) bottom = Math.max(top + MIN_ELEMENT_SIZE, snapEdge('y', Math.max(top + MIN_ELEMENT_SIZE, bottom + delta.y), targets.y.end, targets.y));
  if (handle.includes('n')) top = Math.min(bottom - MIN_ELEMENT_SIZE, snapEdge('y', Math.min(bottom - MIN_ELEMENT_SIZE, top + delta.y), targets.y.start, targets.y));
  const x = clamp(left, 0, snap.pageWidth - MIN_ELEMENT_SIZE);
  const y = clamp(top, 0, snap.band.height - MIN_ELEMENT_SIZE);
  // Sizes are taken from the clamped corner so the opposite edge stays where it was.
  const w = clamp(right - x, MIN_ELEMENT_SIZE, snap.pageWidth - x);
  const h = clamp(bottom - y, MIN_ELEMENT_SIZE, snap.band.height - y);
  return { rect: { x: round2(x), y: round2(y), w: round2(w), h: round2(h) }, guides };
}

/** The command a finished resize sends. */
export function resizeCommand(elementId: string, rect: Rect, mergeKey: string): CanvasCommand {
  return { name: 'element.update', args: { elementId, patch: { ...rect } }, label: 'history.resize', mergeKey };
}
