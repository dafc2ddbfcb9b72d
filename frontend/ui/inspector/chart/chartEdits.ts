// Edits of a chart's props as the inspector makes them. Series edits return the whole new list, which the
// store writes in one "element.update"; an emptied label or colour is left out, so the chart falls back
// to the value expression and the palette.

import type { Band, ChartSeries, ChartType, Dataset, ReportDocument, ValueType } from '../../../model';

/** Which of the type-bound options a chart type offers. */
export interface ChartTypeOptions {
  orientation: boolean;
  stacked: boolean;
  markers: boolean;
  /** Pies and doughnuts have no axes, so no axis titles or gridlines. */
  axes: boolean;
}

export function chartTypeOptions(type: ChartType): ChartTypeOptions {
  const round = type === 'pie' || type === 'doughnut';
  return { orientation: type === 'bar', stacked: type === 'bar' || type === 'area', markers: type === 'line', axes: !round };
}

/** The dataset whose rows a chart reads: its own, else the band's, else the report's first. */
export function chartDataset(doc: ReportDocument, band: Band, datasetId: string | undefined): Dataset | undefined {
  const id = datasetId ?? band.dataset;
  return id === undefined ? doc.datasets[0] : doc.datasets.find(dataset => dataset.id === id);
}

/** The id of the dataset's first field of `type`, if it has one. */
export function firstFieldOf(dataset: Dataset | undefined, type: ValueType): string | undefined {
  return dataset?.fields.find(field => field.type === type)?.id;
}

/** A new series at the end: the sum of `value` (the dataset's first number field, when the caller knows one). */
export function addSeries(series: readonly ChartSeries[], value = ''): ChartSeries[] {
  return [...series, { value, aggregate: 'sum' }];
}

export function removeSeries(series: readonly ChartSeries[], index: number): ChartSeries[] {
  return series.filter((_, at) => at !== index);
}

/** Swaps the series with its neighbour (-1 up, +1 down); past either end nothing moves. */
export function moveSeries(series: readonly ChartSeries[], index: number, step: -1 | 1): readonly ChartSeries[] {
  const other = index + step;
  if (index < 0 || index >= series.length || other < 0 || other >= series.length) return series;
  const moved = [...series];
  [moved[index], moved[other]] = [moved[other]!, moved[index]!];
  return moved;
}

/** The series at `index` with `patch` merged in; a label or colour that is empty or undefined is removed. */
export function patchSeries(series: readonly ChartSeries[], index: number, patch: Partial<ChartSeries>): ChartSeries[] {
  return series.map((one, at) => {
    if (at !== index) return one;
    const next: ChartSeries = { ...one, ...patch };
    if (!next.label) delete next.label;
    if (!next.color) delete next.color;
    return next;
  });
}
