// Bars: per category one bar per series side by side, or one stacked bar of all series. A value
// label goes past the bar's end, or inside a stacked segment, only where it fits.

import type { Op } from '../render/types';
import type { Axes } from './axes';
import { chartText, lineHeightOf, measuredWidth, textColorOn, type TextLook } from './chartText';
import type { ValueFormat } from './formatValue';
import type { Segment } from './stackSeries';
import type { ChartSeriesData } from './types';

const GAP = 2;

export function drawBars(
  series: readonly ChartSeriesData[], segments: readonly (Segment | null)[][], stacked: boolean, valueLabels: boolean,
  axes: Axes, format: ValueFormat, look: TextLook, ops: Op[],
): void {
  const { slot, horizontal } = axes;
  const band = slot * (stacked ? 0.6 : 0.8);
  const thickness = stacked ? band : band / Math.max(1, series.length);
  const labels: Op[] = [];
  const lineHeight = lineHeightOf(look);
  for (let s = 0; s < series.length; s++) {
    const one = series[s];
    const row = segments[s];
    for (let c = 0; c < row.length; c++) {
      const segment = row[c];
      if (segment === null) continue;
      const across = axes.slotStart(c) + (slot - band) / 2 + (stacked ? 0 : s * thickness);
      const from = axes.valueAt(segment.start);
      const to = axes.valueAt(segment.end);
      const low = Math.min(from, to);
      const length = Math.abs(to - from);
      ops.push(horizontal
        ? { op: 'rect', x: low, y: across, w: length, h: thickness, fill: one.color }
        : { op: 'rect', x: across, y: low, w: thickness, h: length, fill: one.color });
      if (!valueLabels) continue;
      const value = one.values[c]!;
      const text = format(value);
      const width = measuredWidth(text, look);
      const middle = across + thickness / 2;
      if (stacked) {
        // Inside the segment, when the segment is large enough for it.
        const fits = horizontal ? length >= width + GAP && thickness >= lineHeight : length >= lineHeight && thickness >= width;
        if (!fits) continue;
        const centre = (from + to) / 2;
        const color = textColorOn(one.color);
        labels.push(horizontal
          ? chartText(text, centre - width / 2, middle - lineHeight / 2, width, look, 'center', color)
          : chartText(text, middle - width / 2, centre - lineHeight / 2, width, look, 'center', color));
        continue;
      }
      // No wider than its bar, so labels of neighbouring bars never touch.
      if ((horizontal ? lineHeight : width) > thickness) continue;
      // Past the end the bar grows towards.
      const outward = value >= 0 ? 1 : -1;
      labels.push(horizontal
        ? chartText(text, outward > 0 ? to + GAP : to - GAP - width, middle - lineHeight / 2, width, look, outward > 0 ? 'left' : 'right')
        : chartText(text, middle - width / 2, outward > 0 ? to - GAP - lineHeight : to + GAP, width, look, 'center'));
    }
  }
  // Labels last, so no later bar covers them.
  for (const label of labels) ops.push(label);
}
