// Pie and doughnut: the first series' positive values as slices, clockwise from twelve o'clock. Arcs
// are flattened to points at a fixed angular step, so the same data always gives the same points.

import type { Op } from '../render/types';
import { chartText, lineHeightOf, measuredWidth, textColorOn, type TextLook } from './chartText';
import type { ValueFormat } from './formatValue';
import type { Rect } from './geometry';

/** Points per full turn of a flattened arc. */
const TURN_POINTS = 96;
const HOLE = 0.55;

export interface Slice {
  value: number;
  color: string;
}

function arc(cx: number, cy: number, r: number, from: number, to: number): number[] {
  const steps = Math.max(2, Math.ceil((Math.abs(to - from) / (2 * Math.PI)) * TURN_POINTS));
  const points: number[] = [];
  for (let i = 0; i <= steps; i++) {
    const angle = from + ((to - from) * i) / steps;
    points.push(cx + r * Math.sin(angle), cy - r * Math.cos(angle));
  }
  return points;
}

/** Draws the slices in the largest centred circle of `area`; the separator colour sets them apart. */
export function drawPie(
  slices: readonly Slice[], doughnut: boolean, valueLabels: boolean, area: Rect, separator: string,
  format: ValueFormat, look: TextLook, ops: Op[],
): void {
  const total = slices.reduce((sum, slice) => sum + slice.value, 0);
  const r = Math.max(0, Math.min(area.w, area.h) / 2 - 2);
  if (total <= 0 || r === 0) return;
  const cx = area.x + area.w / 2;
  const cy = area.y + area.h / 2;
  const inner = doughnut ? r * HOLE : 0;
  const labels: Op[] = [];
  const lineHeight = lineHeightOf(look);
  let start = 0;
  for (const slice of slices) {
    const sweep = (slice.value / total) * 2 * Math.PI;
    const end = start + sweep;
    const whole = slice.value === total;
    const outer = arc(cx, cy, r, start, end);
    const points = doughnut
      ? [...outer, ...arc(cx, cy, inner, end, start)]
      : whole ? outer.slice(0, -2) : [cx, cy, ...outer];
    ops.push({ op: 'path', points, closed: true, fill: slice.color, stroke: separator, strokeWidth: 1 });
    if (valueLabels) {
      const text = format(slice.value);
      const width = measuredWidth(text, look);
      const at = whole && !doughnut ? 0 : doughnut ? (r + inner) / 2 : r * 0.65;
      const middle = start + sweep / 2;
      // Only where the slice is wide enough at the label's distance from the centre.
      if (whole || sweep * at >= Math.max(width, lineHeight) + 4) {
        const x = cx + at * Math.sin(middle);
        const y = cy - at * Math.cos(middle);
        labels.push(chartText(text, x - width / 2, y - lineHeight / 2, width, look, 'center', textColorOn(slice.color)));
      }
    }
    start = end;
  }
  ops.push(...labels);
}
