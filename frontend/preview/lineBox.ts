// The box that draws a line op: a thin box from the line's left (or, when vertical, upper) end point,
// rotated about its top-left corner when the line is diagonal, striped with a gradient when dashed.

import { px, round2, safeCssColor } from './cssValues';
import type { LineOp } from './types';

/**
 * The line's box in two parts: where it is (position, size and turn, different for nearly every line) and
 * how it looks (colour and dashes, shared by many), each in writing order.
 */
export function lineBoxParts(op: LineOp): { geometry: Record<string, string>; look: Record<string, string> } {
  const [x1, y1, x2, y2] = orderedEnds(op);
  const dx = Math.abs(x2 - x1);
  const dy = Math.abs(y2 - y1);
  const thickness = Number.isFinite(op.thickness) ? op.thickness : 1;
  const diagonal = dx > 0 && dy > 0;
  const geometry: Record<string, string> = {
    left: px(x1),
    top: px(y1),
    width: px(diagonal ? Math.sqrt(dx * dx + dy * dy) : Math.max(dx, thickness)),
    height: px(diagonal ? thickness : Math.max(dy, thickness)),
  };
  if (diagonal) {
    geometry.transformOrigin = '0 0';
    geometry.transform = `rotate(${Math.atan2(y2 - y1, x2 - x1)}rad)`;
  }
  const look: Record<string, string> = {};
  const colour = safeCssColor(op.color);
  const dash = usableDash(op.dash);
  if (dash) {
    look.backgroundColor = 'transparent';
    if (colour) look.backgroundImage = dashGradient(dash, colour, dx === 0 && dy > 0 ? 'to bottom' : 'to right');
  } else if (colour) {
    look.backgroundColor = colour;
  }
  return { geometry, look };
}

// Left end first; a vertical line runs downwards.
function orderedEnds({ x1, y1, x2, y2 }: LineOp): [number, number, number, number] {
  const swap = x1 > x2 || (x1 === x2 && y1 > y2);
  return swap ? [x2, y2, x1, y1] : [x1, y1, x2, y2];
}

// A dash list draws only when its lengths are non-negative numbers with a positive sum; a pattern of
// period 0 has nothing to repeat, so such a line is drawn solid.
function usableDash(dash: readonly number[] | undefined): readonly number[] | undefined {
  if (!dash || dash.length === 0) return undefined;
  if (!dash.every(length => Number.isFinite(length) && length >= 0)) return undefined;
  return dash.reduce((sum, length) => sum + length, 0) > 0 ? dash : undefined;
}

/** Stripes of `colour` for the 1st, 3rd, … lengths and gaps for the 2nd, 4th, …, repeating every sum. */
export function dashGradient(dash: readonly number[], colour: string, direction: string): string {
  let start = 0;
  const stops = dash.map((length, i) => {
    const end = round2(start + length);
    const stop = `${i % 2 === 0 ? colour : 'transparent'} ${start}px ${end}px`;
    start = end;
    return stop;
  });
  return `repeating-linear-gradient(${direction}, ${stops.join(', ')})`;
}
