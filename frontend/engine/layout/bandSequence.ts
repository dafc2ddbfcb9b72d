// The band sequence: every band occurrence of the report in print order, before print conditions and
// measuring, each with its current row and the rows its aggregates see. Running aggregates restart in
// every innermost group.

import type { Band, Row } from '../../model/types';
import type { AggregateRows } from '../expr';
import type { RowGroup } from './groupRows';
import type { GroupLevel, ReportBands } from './reportBands';
import type { GroupStart } from './types';

/** A band occurrence without its height yet. */
export interface SequenceEntry {
  band: Band;
  row: Row | null;
  aggregates: AggregateRows;
  groupStart?: GroupStart;
}

/** The aggregate rows of the page header and footer, which also print beside every other band. */
export const pageAggregates = (rows: readonly Row[]): AggregateRows => ({ scopeRows: rows, allRows: rows });

export function bandSequence(bands: ReportBands, groups: readonly RowGroup[]): SequenceEntry[] {
  const all = bands.rows;
  const entries: SequenceEntry[] = [];
  if (bands.reportHeader) entries.push({ band: bands.reportHeader, row: null, aggregates: pageAggregates(all) });
  if (bands.levels.length === 0) pushDetails(entries, bands.detail, all, all);
  else for (const group of groups) pushGroup(entries, group, bands.levels, 0, bands.detail, all);
  if (bands.reportFooter) {
    entries.push({ band: bands.reportFooter, row: null, aggregates: { scopeRows: all, allRows: all, runningRows: all } });
  }
  return entries;
}

function pushGroup(
  entries: SequenceEntry[], group: RowGroup, levels: readonly GroupLevel[], depth: number, detail: Band | null, all: readonly Row[],
): void {
  const { header, footer } = levels[depth];
  const rows = group.rows;
  entries.push({ band: header, row: rows[0], aggregates: { scopeRows: rows, allRows: all }, groupStart: { level: depth + 1, key: group.key } });
  if (group.subgroups) for (const subgroup of group.subgroups) pushGroup(entries, subgroup, levels, depth + 1, detail, all);
  else pushDetails(entries, detail, rows, all);
  // The paired footer prints even when it is hidden: hiding it does not ungroup the level.
  entries.push({ band: footer, row: rows[rows.length - 1], aggregates: { scopeRows: rows, allRows: all, runningRows: rows } });
}

function pushDetails(entries: SequenceEntry[], detail: Band | null, rows: readonly Row[], all: readonly Row[]): void {
  if (!detail) return;
  for (let i = 0; i < rows.length; i++) {
    entries.push({ band: detail, row: rows[i], aggregates: { scopeRows: rows, allRows: all, runningRows: rows, runningCount: i + 1 } });
  }
}
