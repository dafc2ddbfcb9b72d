// What a chart added from the toolbox starts with: over a report with data, the category is the dataset's
// first text field and the one series sums its first number field, so the chart shows values at once.
// Without data (or without such fields) it keeps the registry's empty defaults.

import type { Band, ReportDocument, ReportElement } from '../../../model';
import { chartDataset, firstFieldOf } from './chartEdits';

/** `element` as a new element should start in `band` of `doc`: only a chart changes. */
export function withStartingProps(doc: ReportDocument, band: Band, element: ReportElement): ReportElement {
  if (element.kind !== 'chart') return element;
  const dataset = chartDataset(doc, band, undefined);
  const category = firstFieldOf(dataset, 'string');
  const value = firstFieldOf(dataset, 'number');
  if (category === undefined || value === undefined) return element;
  return { ...element, props: { ...element.props, category, series: [{ value, aggregate: 'sum' }] } };
}
