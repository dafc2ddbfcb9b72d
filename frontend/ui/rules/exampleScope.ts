// The example row: the one row the designer judges expressions against instead of a full render.
// Every place that shows a value "on the example row" builds its scope here, so they always agree.

import { defaultParams } from '../../engine/layout';
import { groupRows } from '../../engine/layout/groupRows';
import { reportBands } from '../../engine/layout/reportBands';
import type { Scope } from '../../engine/expr';
import type { Band, Dataset, ReportDocument, ReportElement, Row } from '../../model/types';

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

/**
 * The rows the totals of `band` see around the example row, as in print: the example row's group for a
 * group header or footer, its innermost group for the detail band, and every row anywhere else.
 */
export function exampleGroupRows(document: ReportDocument, band: Band, rows: readonly Row[], scope: Scope): readonly Row[] {
  const row = scope.row;
  const levels = reportBands(document).levels;
  const depth = band.type === 'detail' ? levels.length
    : levels.findIndex(level => level.header === band || level.footer === band) + 1;
  if (!row || depth <= 0) return rows;
  const keys = levels.slice(0, depth).map(({ by, sort }) => ({ by, sort }));
  let groups = groupRows(rows, keys, { params: scope.params, expressions: scope.expressions, now: scope.now, reportLocale: document.locale });
  let found = rows;
  for (let level = 0; level < depth; level++) {
    const group = groups.find(candidate => candidate.rows.includes(row));
    if (!group) return rows;
    found = group.rows;
    groups = group.subgroups ?? [];
  }
  return found;
}
