// Bursting: one document per occurrence of the report's outermost group, each with the driving
// dataset cut to that group's rows, grouped exactly as the layout groups them (consecutive equal keys).
// A report without groups is one part. Each part carries its first row by field id and by field name,
// for filling names such as "out/{customer}.pdf".

import { groupRows } from '../engine/layout/groupRows';
import { reportBands } from '../engine/layout/reportBands';
import { scopeBase } from '../engine/layout';
import type { Dataset, ReportDocument, Row, Scalar } from '../model';

export interface BurstPart {
  doc: ReportDocument;
  firstRow: Record<string, Scalar>;
}

function firstRowOf(dataset: Dataset | undefined, rows: readonly Row[]): Record<string, Scalar> {
  const row = rows[0] ?? {};
  const named: Record<string, Scalar> = { ...row };
  for (const field of dataset?.fields ?? []) {
    if (field.label !== undefined && !Object.hasOwn(named, field.label)) named[field.label] = row[field.id] ?? null;
  }
  return named;
}

export function burst(doc: ReportDocument, params: Record<string, Scalar>, now = Date.now()): BurstPart[] {
  const bands = reportBands(doc);
  // The layout answers the driving dataset's own rows array, which tells which dataset it is.
  const driving = doc.datasets.find(dataset => dataset.rows === bands.rows);
  if (bands.levels.length === 0 || !driving) return [{ doc, firstRow: firstRowOf(driving, bands.rows) }];
  const groups = groupRows(bands.rows, [bands.levels[0].by], scopeBase(doc, { params, now }));
  return groups.map(group => ({
    doc: { ...doc, datasets: doc.datasets.map(d => (d === driving ? { ...d, rows: [...group.rows] } : d)) },
    firstRow: firstRowOf(driving, group.rows),
  }));
}
