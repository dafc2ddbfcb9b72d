// One chart from its rows: folded per category, ordered and cut to the top N, then drawn inside the
// element's box as a frame (background, border, title, legend) around bars, lines, areas or a pie.
// Charts without anything to draw get the frame with a "no data" text, so a chart in an empty group
// still shows where it is.

import type { ChartProps, Row } from '../../model/types';
import { interpolate, toText, type Scope } from '../expr';
import type { ResolvedStyle } from '../layout';
import type { Op } from '../render/types';
import { drawAxes } from './axes';
import { drawBars } from './bars';
import { chartLooks } from './chartLooks';
import { chartText, fitText, lineHeightOf } from './chartText';
import { aggregateOf, foldRows } from './foldRows';
import { valueFormat } from './formatValue';
import { inset, type Rect } from './geometry';
import { drawLegend, type LegendEntry } from './legend';
import { drawLines } from './lines';
import { niceTicks } from './niceTicks';
import { orderCategories } from './orderCategories';
import { paletteColor } from './palette';
import { drawPie } from './pie';
import { segmentRange, sideBySide, stackSeries } from './stackSeries';
import type { ChartData, ChartSeriesData, ChartTexts } from './types';

export interface ChartInput {
  props: ChartProps;
  rows: readonly Row[];
  scope: Scope;
  style: ResolvedStyle;
  box: Rect;
  texts: ChartTexts;
}

/**
 * The chart's data: its categories in drawing order and each series' value per category. Arrays are
 * built by pushing, as everywhere in the chart's drawing: arrays made by `map` change their element
 * kind once the caller is compiled, and every reader compiled before then starts over.
 */
export function chartData(props: ChartProps, rows: readonly Row[], scope: Scope, texts: ChartTexts): ChartData {
  const folded = orderCategories(props, foldRows(props, rows, scope), texts.other);
  const categories: string[] = [];
  for (const category of folded) categories.push(category.label);
  const series: ChartSeriesData[] = [];
  for (let i = 0; i < props.series.length; i++) {
    const one = props.series[i];
    const values: (number | null)[] = [];
    for (const category of folded) values.push(aggregateOf(category.folds[i], one.aggregate));
    series.push({ label: one.label || one.value, color: one.color || paletteColor(i), values });
  }
  return { categories, series };
}

export function drawChart({ props: given, rows, scope, style, box, texts }: ChartInput): Op[] {
  // A chart being set up may lack its series yet: it is drawn as one without data.
  const props: ChartProps = Array.isArray(given.series) ? given : { ...given, series: [] };
  const ops: Op[] = [];
  const { x, y, w, h } = box;
  if (style.background !== null) ops.push({ op: 'rect', x, y, w, h, fill: style.background });
  if (style.borderWidth > 0) ops.push({ op: 'rect', x, y, w, h, stroke: style.borderColor ?? '#000000', strokeWidth: style.borderWidth });
  const { look, title: titleLook } = chartLooks(given, style);
  const margin = Math.max(4, style.padding + style.borderWidth);
  let area = inset(box, margin, margin, margin, margin);
  const title = typeof props.title === 'string' && props.title ? toText(interpolate(props.title, scope)) : '';
  if (title !== '') {
    ops.push(chartText(fitText(title, area.w, titleLook), area.x, area.y, area.w, titleLook, 'center'));
    area = inset(area, lineHeightOf(titleLook) + 4, 0, 0, 0);
  }
  const data = chartData(props, rows, scope, texts);
  const round = props.chartType === 'pie' || props.chartType === 'doughnut';
  const slices = round ? pieSlices(data) : [];
  const empty = data.series.length === 0 || data.categories.length === 0 || (round && slices.length === 0)
    || !hasValue(data);
  if (empty) {
    const lineHeight = lineHeightOf(look);
    ops.push(chartText(texts.noData, area.x, area.y + (area.h - lineHeight) / 2, area.w, look, 'center'));
    return ops;
  }
  const legend: readonly LegendEntry[] = round ? slices : data.series;
  area = drawLegend(legend, props.legend ?? 'bottom', area, look, ops);
  if (round) {
    const format = valueFormat(props.decimals ?? 0, scope.reportLocale);
    drawPie(slices, props.chartType === 'doughnut', props.valueLabels === true, area, style.background ?? '#ffffff', format, look, ops);
    return ops;
  }
  const stacked = props.stacked === true && props.chartType !== 'line';
  const segments = stacked ? stackSeries(data.series, data.categories.length) : sideBySide(data.series);
  const fromZero = props.chartType !== 'line';
  const [low, high] = fromZero ? segmentRange(segments) : valueRange(data);
  const ticks = niceTicks(low, high, fromZero);
  const format = valueFormat(props.decimals ?? ticks.decimals, scope.reportLocale);
  const horizontal = props.chartType === 'bar' && props.orientation === 'horizontal';
  const axes = drawAxes(props, area, data.categories, ticks, format, horizontal, look, ops);
  const valueLabels = props.valueLabels === true;
  if (props.chartType === 'bar') drawBars(data.series, segments, stacked, valueLabels, axes, format, look, ops);
  else drawLines(data.series, segments, { area: props.chartType === 'area', markers: props.markers === true, valueLabels }, axes, format, look, ops);
  return ops;
}

function hasValue(data: ChartData): boolean {
  for (const series of data.series) {
    for (const value of series.values) if (value !== null) return true;
  }
  return false;
}

/** The slices of a pie: the first series' positive values, each category in its palette colour. */
function pieSlices(data: ChartData): { label: string; value: number; color: string }[] {
  const values = data.series[0]?.values ?? [];
  const slices: { label: string; value: number; color: string }[] = [];
  for (let i = 0; i < data.categories.length; i++) {
    const value = values[i];
    if (value !== null && value !== undefined && value > 0) slices.push({ label: data.categories[i], value, color: paletteColor(i) });
  }
  return slices;
}

/** Lowest and highest value of all series; lines need not start at zero. */
function valueRange(data: ChartData): [number, number] {
  let low = Infinity;
  let high = -Infinity;
  for (const series of data.series) {
    for (const value of series.values) {
      if (value === null) continue;
      low = Math.min(low, value);
      high = Math.max(high, value);
    }
  }
  return [low, high];
}
