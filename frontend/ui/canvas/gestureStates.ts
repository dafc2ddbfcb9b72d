// Pointer gestures as small state records: pointer-down takes the snapshot, every move computes from it and
// the total delta, Escape drops back to it, and pointer-up yields at most one command (one undo step).

import type { Band } from '../../model';
import { bandHeightCommand, draggedBandHeight } from './bandHeight';
import { dragOffset, moveCommand, type MoveSnapshot } from './moving';
import { resizeCommand, resizeRect, type ResizeSnapshot } from './resizing';
import type { CanvasCommand, Guide, Point, Rect } from './types';

export interface Gesture<Live> {
  /** The live state for the pointer `delta` from the press; guides to draw go with it. */
  move(delta: Point, modifiers: { zoom: number; alt: boolean }): Live;
  /** The command pointer-up sends, if any; the live state is then gone. */
  release(): CanvasCommand | undefined;
  /** Escape: back to the snapshot, nothing sent. */
  cancel(): void;
}

export interface TranslatingLive { offset: Point; guides: Guide[]; groupDrag: { ids: string[]; dx: number; dy: number } }

export function translating(snap: MoveSnapshot, mergeKey: string): Gesture<TranslatingLive> {
  const ids = snap.selection.map(item => item.element.id);
  let last: Point = { x: 0, y: 0 };
  return {
    move(delta, { zoom, alt }) {
      const { offset, guides } = dragOffset(snap, delta, zoom, alt);
      last = offset;
      return { offset, guides, groupDrag: { ids: ids.filter(id => id !== snap.element.id), dx: offset.x, dy: offset.y } };
    },
    release: () => (snap.element.locked ? undefined : moveCommand(ids, last, mergeKey)),
    cancel() { last = { x: 0, y: 0 }; },
  };
}

export function resizing(snap: ResizeSnapshot, mergeKey: string): Gesture<{ rect: Rect; guides: Guide[] }> {
  const e = snap.element;
  let last: Rect = { x: e.x, y: e.y, w: e.w, h: e.h };
  const unchanged = () => last.x === e.x && last.y === e.y && last.w === e.w && last.h === e.h;
  return {
    move(delta, { zoom }) {
      const live = resizeRect(snap, delta, zoom);
      last = live.rect;
      return live;
    },
    release: () => (unchanged() ? undefined : resizeCommand(e.id, last, mergeKey)),
    cancel() { last = { x: e.x, y: e.y, w: e.w, h: e.h }; },
  };
}

export function bandResizing(band: Band, mergeKey: string): Gesture<{ height: number }> {
  let height = band.height;
  return {
    move(delta, { alt }) {
      height = draggedBandHeight(band, delta.y, alt);
      return { height };
    },
    release: () => (height === band.height ? undefined : bandHeightCommand(band.id, height, mergeKey)),
    cancel() { height = band.height; },
  };
}
