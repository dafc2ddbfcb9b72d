// The rows a report exports: its name, then the driving dataset's captions and rows as stored, one cell
// per field in field order. Members that are no fields are left out; nothing is evaluated.

import { toText } from '../engine/expr';
import type { Dataset, ReportDocument, Scalar } from '../model';
import { drivingDataset } from './drivingDataset';
import { sheetName } from './sheetName';
import type { Cell, SheetInput } from './types';

function cellOf(value: Scalar | undefined): Cell {
  if (value === undefined || value === null) return null;
  return typeof value === 'number' ? value : toText(value);
}

function datasetRows(dataset: Dataset): Cell[][] {
  const ids = dataset.fields.map(field => field.id);
  const captions = dataset.fields.map(field => (field.label ? field.label : field.id));
  return [captions, ...dataset.rows.map(row => ids.map(id => cellOf(row[id])))];
}

export function sheetInput(document: ReportDocument): SheetInput {
  const dataset = drivingDataset(document);
  const title: Cell[] = [document.meta.name];
  if (!dataset) return { name: sheetName(document.meta.name), rows: [title] };
  return { name: sheetName(dataset.name), rows: [title, ...datasetRows(dataset)] };
}
