// The axes of bar, line and area charts. The plot is cut into the value axis' label column (or row),
// the category labels' row (or column) and the axis titles; what is left holds the marks. The value
// axis is linear between its outer ticks; categories get equal slots. Category labels that would run
// into each other are thinned to every k-th, each cut to the room it may take.

import type { ChartProps } from '../../model/types';
import type { Op } from '../render/types';
import { chartText, fitText, lineHeightOf, widthOf, type TextLook } from './chartText';
import { inset, type Rect } from './geometry';
import type { ValueFormat } from './formatValue';
import type { Ticks } from './niceTicks';

export const GRID_COLOR = '#d0d0d0';
const GAP = 4;

/**
 * Where the marks go and how values and categories map onto it. A class rather than closures made per
 * chart: its methods are compiled once for every chart, where fresh closures each start cold.
 */
export class Axes {
  constructor(
    /** Where the marks go. */
    readonly inner: Rect,
    readonly horizontal: boolean,
    /** Length of one category's slot along the category axis. */
    readonly slot: number,
    private readonly low: number,
    private readonly span: number,
  ) {}

  /** A value's position along the value axis, in page pixels (y when vertical, x when horizontal). */
  valueAt(value: number): number {
    const { inner } = this;
    return this.horizontal
      ? inner.x + ((value - this.low) / this.span) * inner.w
      : inner.y + inner.h - ((value - this.low) / this.span) * inner.h;
  }

  /** Start of category `index`'s slot along the category axis. */
  slotStart(index: number): number {
    return (this.horizontal ? this.inner.y : this.inner.x) + index * this.slot;
  }
}

export function drawAxes(
  props: ChartProps, area: Rect, categories: readonly string[], ticks: Ticks, format: ValueFormat,
  horizontal: boolean, look: TextLook, ops: Op[],
): Axes {
  const lineHeight = lineHeightOf(look);
  const tickLabels: string[] = [];
  let tickWidth = -Infinity;
  for (const tick of ticks.values) {
    const label = format(tick);
    tickLabels.push(label);
    tickWidth = Math.max(tickWidth, widthOf(label, look));
  }
  let plot = area;
  if (props.yTitle) {
    ops.push(chartText(fitText(props.yTitle, plot.w, look), plot.x, plot.y, plot.w, look, 'left'));
    plot = inset(plot, lineHeight + GAP / 2, 0, 0, 0);
  }
  if (props.xTitle) {
    ops.push(chartText(fitText(props.xTitle, plot.w, look), plot.x, plot.y + plot.h - lineHeight, plot.w, look, 'center'));
    plot = inset(plot, 0, 0, lineHeight + GAP / 2, 0);
  }
  const n = Math.max(1, categories.length);
  // Vertical: value labels in a column on the left, category labels in a row below.
  // Horizontal: category labels in a column on the left, value labels in a row below.
  let widestCategory = 0;
  if (horizontal) for (const category of categories) widestCategory = Math.max(widestCategory, widthOf(category, look));
  const categoryColumn = horizontal ? Math.min(widestCategory, plot.w * 0.3) : 0;
  const inner = horizontal
    ? inset(plot, lineHeight / 2, tickWidth / 2, lineHeight + GAP, categoryColumn + GAP)
    : inset(plot, lineHeight / 2, 0, lineHeight + GAP, tickWidth + GAP);
  const axes = new Axes(inner, horizontal, (horizontal ? inner.h : inner.w) / n, ticks.min, ticks.max - ticks.min || 1);

  // The category axis runs through zero (or the end nearest it), over that tick's gridline.
  const zeroTick = Math.min(Math.max(0, ticks.min), ticks.max);
  for (let i = 0; i < ticks.values.length; i++) {
    const tick = ticks.values[i];
    const at = axes.valueAt(tick);
    if (props.gridlines !== false && tick !== zeroTick) {
      ops.push(horizontal
        ? { op: 'line', x1: at, y1: inner.y, x2: at, y2: inner.y + inner.h, color: GRID_COLOR, thickness: 0.5 }
        : { op: 'line', x1: inner.x, y1: at, x2: inner.x + inner.w, y2: at, color: GRID_COLOR, thickness: 0.5 });
    }
    ops.push(horizontal
      ? chartText(tickLabels[i], at - tickWidth / 2, inner.y + inner.h + GAP, tickWidth, look, 'center')
      : chartText(tickLabels[i], plot.x, at - lineHeight / 2, tickWidth, look, 'right'));
  }
  drawCategoryLabels(categories, axes, categoryColumn, area, look, ops);
  // The value axis, and the category axis.
  const zero = axes.valueAt(zeroTick);
  const { color } = look;
  ops.push(horizontal
    ? { op: 'line', x1: inner.x, y1: inner.y + inner.h, x2: inner.x + inner.w, y2: inner.y + inner.h, color, thickness: 1 }
    : { op: 'line', x1: inner.x, y1: inner.y, x2: inner.x, y2: inner.y + inner.h, color, thickness: 1 });
  ops.push(horizontal
    ? { op: 'line', x1: zero, y1: inner.y, x2: zero, y2: inner.y + inner.h, color, thickness: 1 }
    : { op: 'line', x1: inner.x, y1: zero, x2: inner.x + inner.w, y2: zero, color, thickness: 1 });
  return axes;
}

function drawCategoryLabels(categories: readonly string[], axes: Axes, column: number, area: Rect, look: TextLook, ops: Op[]): void {
  const { inner, slot, horizontal } = axes;
  const lineHeight = lineHeightOf(look);
  // Below vertical bars a label may take its slot, or a fair share of the axis when slots are narrow
  // (then only every k-th label is written).
  const room = horizontal ? column : Math.max(slot - GAP, Math.min(inner.w / 4, 120));
  // Each label cut and measured once.
  const labels: string[] = [];
  const widths: number[] = [];
  let widest = 0;
  for (const category of categories) {
    const full = widthOf(category, look);
    const label = full <= room ? category : fitText(category, room, look);
    const width = label === category ? full : widthOf(label, look);
    labels.push(label);
    widths.push(width);
    widest = Math.max(widest, width);
  }
  const longest = horizontal ? lineHeight : widest + GAP;
  const every = Math.max(1, Math.ceil(longest / Math.max(slot, 1e-6)));
  let lastEnd = -Infinity;
  for (let i = 0; i < labels.length; i += every) {
    const label = labels[i];
    if (label === '') continue;
    const middle = axes.slotStart(i) + slot / 2;
    if (horizontal) {
      ops.push(chartText(label, inner.x - GAP - column, middle - lineHeight / 2, column, look, 'right'));
      continue;
    }
    // Centred under its slot, but never past the chart's sides nor onto the label before it.
    const width = widths[i];
    const left = Math.max(area.x, Math.min(middle - width / 2, area.x + area.w - width));
    if (left < lastEnd + GAP) continue;
    lastEnd = left + width;
    ops.push(chartText(label, left, inner.y + inner.h + GAP, width, look, 'center'));
  }
}
