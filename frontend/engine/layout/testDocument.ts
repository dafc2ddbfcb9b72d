// Small documents for the layout and render tests: a page in pixels without margins, and bands and
// elements with every required member filled in.

import type { Band, BandType, Dataset, ReportDocument, ReportElement, Row } from '../../model/types';

let nextId = 0;

export function band(type: BandType, height: number, extra: Partial<Band> = {}): Band {
  return {
    id: `${type}-${++nextId}`, type, height, visible: true, keepTogether: false, pageBreakBefore: false,
    pageBreakAfter: false, elements: [], ...extra,
  };
}

/** A group header and its footer on one level. */
export function groupBands(level: number, by: string, height = 20, extra: Partial<Band> = {}): [Band, Band] {
  const group = { level, by, pairId: `pair-${level}` };
  return [band('group-header', height, { group, ...extra, id: `gh${level}` }), band('group-footer', height, { group, id: `gf${level}` })];
}

export function text(props: { text?: string; wrap?: boolean; canGrow?: boolean }, extra: Partial<ReportElement> = {}): ReportElement {
  return {
    id: `text-${++nextId}`, kind: 'text', x: 0, y: 0, w: 200, h: 20, visible: true, locked: false,
    props: { wrap: true, canGrow: false, ...props }, ...extra,
  } as ReportElement;
}

export function dataset(rows: Row[], id = 'ds'): Dataset {
  return { id, name: id, kind: 'manual', fields: [], rows };
}

/** A document on a custom page `heightPx` high (A4 width), margins 0 in pixels. */
export function testDocument(bands: Band[], datasets: Dataset[] = [], extra: Partial<ReportDocument> = {}, heightPx = 1000): ReportDocument {
  return {
    schemaVersion: 4,
    meta: { name: 'Test', createdAt: '2025-01-15T10:00:00Z', updatedAt: '2025-01-15T10:00:00Z' },
    page: {
      format: 'custom', orientation: 'portrait', widthMm: 210, heightMm: (heightPx * 25.4) / 96,
      margins: { top: 0, right: 0, bottom: 0, left: 0 }, unit: 'px',
    },
    parameters: [], datasets, relations: [], expressions: [], styles: [], assets: [], bands, ...extra,
  };
}
