// Which bands print and over which rows: the page, report and detail bands, the group levels with
// their footers, and the driving dataset's rows.

import type { Band, GroupSort, ReportDocument, Row } from '../../model/types';

/** One group level: its header, the footer paired with it (visible or not), its key expression and order. */
export interface GroupLevel {
  header: Band;
  footer: Band;
  by: string;
  sort?: GroupSort;
}

export interface ReportBands {
  pageHeader: Band | null;
  pageFooter: Band | null;
  reportHeader: Band | null;
  reportFooter: Band | null;
  detail: Band | null;
  /** Outermost first. */
  levels: GroupLevel[];
  /** The driving dataset's rows, or one empty row when there is no dataset. */
  rows: readonly Row[];
}

const firstVisible = (bands: readonly Band[], type: Band['type']) =>
  bands.find((band) => band.type === type && band.visible) ?? null;

export function reportBands(document: Pick<ReportDocument, 'bands' | 'datasets'>): ReportBands {
  const { bands, datasets } = document;
  const detail = firstVisible(bands, 'detail');
  const driving = (detail?.dataset !== undefined && datasets.find((dataset) => dataset.id === detail.dataset)) || datasets[0];
  return {
    pageHeader: firstVisible(bands, 'page-header'),
    pageFooter: firstVisible(bands, 'page-footer'),
    reportHeader: firstVisible(bands, 'report-header'),
    reportFooter: firstVisible(bands, 'report-footer'),
    detail,
    levels: groupLevels(bands),
    rows: driving ? driving.rows : [{}],
  };
}

// Visible headers with a group, by level (a stable sort keeps document order for equal levels); a
// header whose pairId has no footer is left out with its level.
function groupLevels(bands: readonly Band[]): GroupLevel[] {
  const headers = bands
    .filter((band) => band.type === 'group-header' && band.visible && band.group !== undefined)
    .sort((a, b) => a.group!.level - b.group!.level);
  const levels: GroupLevel[] = [];
  for (const header of headers) {
    const footer = bands.find((band) => band.type === 'group-footer' && band.group?.pairId === header.group!.pairId);
    const { by, sort } = header.group!;
    if (footer) levels.push(sort === undefined ? { header, footer, by } : { header, footer, by, sort });
  }
  return levels;
}
