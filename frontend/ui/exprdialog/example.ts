// The example row the expression dialog computes on: the same scope as the rules editor and the canvas,
// for an element, a band (print condition, group key) or the report as a whole (formulas).

import type { Band, ReportDocument, ReportElement } from '../../model/types';
import { previewRowIndex } from '../designer/designerView';
import { exampleDataset, exampleScope } from '../rules/exampleScope';
import type { ExampleRow } from './ExprDialog';

export function exampleRow(document: ReportDocument, element?: ReportElement, band?: Band): ExampleRow {
  return {
    scope: exampleScope(document, element, band, previewRowIndex.value),
    rowCount: exampleDataset(document, element, band)?.rows.length ?? 0,
  };
}
