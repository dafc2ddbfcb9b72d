// The example row: the one row the designer judges expressions against instead of a full render.
// Every place that shows a value "on the example row" builds its scope here, so they always agree.

import { defaultParams } from '../../engine/layout';
import type { Scope } from '../../engine/expr';
import type { Band, Dataset, ReportDocument, ReportElement } from '../../model/types';

/** The element's binding dataset, else its band's, else the report's first; undefined when none exists. */
export function exampleDataset(document: ReportDocument, element: ReportElement | undefined, band: Band | undefined): Dataset | undefined {
  const id = element?.binding?.dataset ?? band?.dataset;
  const named = id === undefined ? undefined : document.datasets.find(dataset => dataset.id === id);
  return id === undefined ? document.datasets[0] : named;
}

/** `rowIndex` clamped into the rows there are; 0 when there are none. */
export function clampRowIndex(rowIndex: number, rowCount: number): number {
  if (rowCount <= 0 || !Number.isFinite(rowIndex)) return 0;
  return Math.min(rowCount - 1, Math.max(0, Math.trunc(rowIndex)));
}

/** The scope of one row: defaults of the parameters, the formulas, page 1 of 1, no totals and no lookups. */
export function exampleScope(document: ReportDocument, element: ReportElement | undefined, band: Band | undefined, rowIndex: number): Scope {
  const rows = exampleDataset(document, element, band)?.rows ?? [];
  const row = rows.length === 0 ? null : rows[clampRowIndex(rowIndex, rows.length)];
  const expressions = Object.fromEntries(document.expressions.map(formula => [formula.name, formula.src]));
  return { row, params: defaultParams(document), expressions, pageNum: 1, pageCount: 1 };
}

/** The row index a typed or stepped 1-based row number selects. */
export function chosenRowIndex(typed: number, rowCount: number): number {
  return clampRowIndex(Math.round(typed) - 1, rowCount);
}
