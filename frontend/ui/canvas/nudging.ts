// Arrow keys move the selection 1 px, or 10 px with Shift, bounded for the whole selection as a drag is.
// All nudges share one merge key, so quick presses form one undo step.

import { round2 } from './geometry';
import { NUDGE_MERGE_KEY } from './mergeKeys';
import { clampGroupOffset, type MovingItem } from './moving';
import type { CanvasCommand, Point } from './types';

const DIRECTIONS: Record<string, Point> = {
  ArrowLeft: { x: -1, y: 0 }, ArrowRight: { x: 1, y: 0 }, ArrowUp: { x: 0, y: -1 }, ArrowDown: { x: 0, y: 1 },
};

/** The command an arrow key sends, or undefined for another key or when nothing can move. */
export function nudgeCommand(key: string, shift: boolean, items: MovingItem[], pageWidth: number): CanvasCommand | undefined {
  const direction = DIRECTIONS[key];
  if (!direction || items.length === 0) return undefined;
  const step = shift ? 10 : 1;
  const offset = clampGroupOffset(items, pageWidth, { x: direction.x * step, y: direction.y * step });
  const dx = round2(offset.x), dy = round2(offset.y);
  if (dx === 0 && dy === 0) return undefined;
  const ids = items.map(item => item.element.id);
  return { name: 'selection.move', args: { ids, dx, dy }, label: 'history.move', mergeKey: NUDGE_MERGE_KEY };
}
