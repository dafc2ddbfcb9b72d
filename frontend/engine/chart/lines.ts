// Lines and areas over the category slots' middles. A series without a value in a category breaks
// its line there; areas fill down to zero, or to the series below when stacked.

import type { Op } from '../render/types';
import type { Axes } from './axes';
import { chartText, lineHeightOf, measuredWidth, type TextLook } from './chartText';
import type { ValueFormat } from './formatValue';
import type { Segment } from './stackSeries';
import type { ChartSeriesData } from './types';

const MARKER = 6;

/** The runs of consecutive categories where a series has a segment. */
function runs(segments: readonly (Segment | null)[]): number[][] {
  const found: number[][] = [];
  let current: number[] = [];
  for (let i = 0; i < segments.length; i++) {
    if (segments[i] !== null) current.push(i);
    else if (current.length > 0) {
      found.push(current);
      current = [];
    }
  }
  if (current.length > 0) found.push(current);
  return found;
}

export interface LineLook {
  area: boolean;
  markers: boolean;
  valueLabels: boolean;
}

/** The middle of category `index`'s slot along the category axis. */
const middleOf = (axes: Axes, index: number) => axes.slotStart(index) + axes.slot / 2;

export function drawLines(
  series: readonly ChartSeriesData[], segments: readonly (Segment | null)[][], how: LineLook,
  axes: Axes, format: ValueFormat, look: TextLook, ops: Op[],
): void {
  const labels: Op[] = [];
  const lineHeight = lineHeightOf(look);
  for (let s = 0; s < series.length; s++) {
    const one = series[s];
    const row = segments[s];
    for (const run of runs(row)) {
      // Points pushed pair by pair, without an array per point.
      const top: number[] = [];
      for (const i of run) top.push(middleOf(axes, i), axes.valueAt(row[i]!.end));
      if (how.area) {
        // Back along the base, right to left, closes the area.
        const points = top.slice();
        for (let k = run.length - 1; k >= 0; k--) points.push(middleOf(axes, run[k]), axes.valueAt(row[run[k]]!.start));
        ops.push({ op: 'path', points, closed: true, fill: one.color });
      }
      if (run.length > 1) ops.push({ op: 'path', points: top, closed: false, stroke: one.color, strokeWidth: how.area ? 1 : 2 });
      for (const i of run) {
        const x = middleOf(axes, i);
        const y = axes.valueAt(row[i]!.end);
        // A lone point has no line to show it: it always gets its marker.
        if (how.markers || (run.length === 1 && !how.area)) ops.push({ op: 'ellipse', x: x - MARKER / 2, y: y - MARKER / 2, w: MARKER, h: MARKER, fill: one.color });
        if (how.valueLabels) {
          const text = format(one.values[i]!);
          const width = measuredWidth(text, look);
          if (width <= axes.slot) labels.push(chartText(text, x - width / 2, y - MARKER / 2 - lineHeight, width, look, 'center'));
        }
      }
    }
  }
  for (const label of labels) ops.push(label);
}
