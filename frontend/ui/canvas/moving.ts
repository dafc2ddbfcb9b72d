// Moving a selection by dragging one of its elements: computed from the snapshot taken on pointer-down
// plus the total offset, so every move gives the same answer for the same pointer and Escape needs nothing.

import type { Band, ReportElement } from '../../model';
import { round2 } from './geometry';
import { guideAt, snapDistance, snapSpan, snapTargets } from './snapping';
import type { CanvasCommand, Guide, Point } from './types';

export interface MovingItem { element: ReportElement; bandHeight: number }

export interface MoveSnapshot {
  /** The element under the pointer and its band. */
  element: ReportElement;
  band: Band;
  /** Every selected element with its band's height, the dragged one included. */
  selection: MovingItem[];
  pageWidth: number;
  contentWidth: number;
}

const clamp = (v: number, lo: number, hi: number) => Math.min(Math.max(v, lo), hi);

/**
 * Bounds the offset so no selected, unlocked element that lies inside the page width and its band now is
 * pushed out; elements already outside do not restrict it.
 */
export function clampGroupOffset(items: MovingItem[], pageWidth: number, offset: Point): Point {
  let { x: dx, y: dy } = offset;
  for (const { element: e, bandHeight } of items) {
    if (e.locked) continue;
    if (e.x >= 0 && e.x + e.w <= pageWidth) dx = clamp(dx, -e.x, pageWidth - e.w - e.x);
    if (e.y >= 0 && e.y + e.h <= bandHeight) dy = clamp(dy, -e.y, bandHeight - e.h - e.y);
  }
  return { x: dx, y: dy };
}

/** The offset the selection takes for a drag by `delta`, with the guides of the snapped edges. */
export function dragOffset(snap: MoveSnapshot, delta: Point, zoom: number, alt: boolean): { offset: Point; guides: Guide[] } {
  const { element: e, band } = snap;
  let x = round2(e.x + delta.x);
  let y = round2(e.y + delta.y);
  if (!alt) {
    x = clamp(x, 0, snap.pageWidth - e.w);
    y = clamp(y, 0, band.height - e.h);
  }
  const moving = new Set(snap.selection.map(item => item.element.id).concat(e.id));
  const targets = snapTargets(band, snap.contentWidth, moving);
  const distance = snapDistance(zoom);
  const sx = snapSpan(x, e.w, targets.x, distance);
  const sy = snapSpan(y, e.h, targets.y, distance);
  const guides: Guide[] = [];
  if (sx.snapped !== undefined) guides.push(guideAt('x', sx.snapped, targets.x));
  if (sy.snapped !== undefined) guides.push(guideAt('y', sy.snapped, targets.y));
  const raw = { x: sx.start - e.x, y: sy.start - e.y };
  const offset = alt ? raw : clampGroupOffset(snap.selection, snap.pageWidth, raw);
  return { offset: { x: round2(offset.x), y: round2(offset.y) }, guides };
}

/** The command a finished drag sends, or undefined when the element did not move. */
export function moveCommand(ids: string[], offset: Point, mergeKey: string): CanvasCommand | undefined {
  if (offset.x === 0 && offset.y === 0) return undefined;
  return { name: 'selection.move', args: { ids, dx: offset.x, dy: offset.y }, label: 'history.move', mergeKey };
}
