// A small, valid document that touches every part of the schema, for tests to break one piece at a time.

import type { ReportDocument } from './types';

export const FIXED_NOW = '2025-01-15T10:00:00Z';

export function sampleDocument(): ReportDocument {
  return {
    schemaVersion: 4,
    meta: { name: 'Facturen', createdAt: FIXED_NOW, updatedAt: FIXED_NOW },
    page: { format: 'a4', orientation: 'portrait', margins: { top: 10, right: 10, bottom: 10, left: 10 }, unit: 'mm' },
    parameters: [{ id: 'p-1', name: 'klant', type: 'string', required: false }],
    datasets: [
      {
        id: 'orders', name: 'Orders', kind: 'manual',
        fields: [{ id: 'nr', type: 'number' }, { id: 'klant', type: 'string' }],
        rows: [{ nr: 1, klant: 'A' }, { nr: 2, klant: 'B', extra: true }],
      },
      { id: 'lines', name: 'Regels', kind: 'csv', fields: [{ id: 'order', type: 'number' }], rows: [{ order: 1 }] },
    ],
    relations: [{ id: 'rel-1', kind: 'master-detail', parent: 'orders', child: 'lines', parentKey: 'nr', childKey: 'order' }],
    expressions: [{ id: 'fx-1', name: 'total', src: '1 + 1' }],
    styles: [{ id: 'st-1', name: 'Kop', bold: true }],
    assets: [{ id: 'placeholder', mime: 'image/png', name: 'placeholder' }],
    bands: [
      { id: 'b-rh', type: 'report-header', height: 40, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, style: 'st-1', elements: [
        { id: 'text-1', kind: 'text', x: 0, y: 0, w: 100, h: 20, visible: true, locked: false, style: 'st-1', props: { text: 'Titel', wrap: true, canGrow: false } },
      ] },
      { id: 'b-gh', type: 'group-header', height: 30, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, group: { level: 1, by: 'klant', pairId: 'g1' }, elements: [] },
      { id: 'b-d', type: 'detail', height: 80, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, dataset: 'orders', elements: [
        { id: 'text-2', kind: 'text', x: 0, y: 0, w: 100, h: 20, visible: true, locked: false, binding: { field: 'nr' }, props: { wrap: true, canGrow: false } },
        { id: 'image-1', kind: 'image', x: 0, y: 30, w: 100, h: 40, visible: true, locked: false, props: { assetId: 'placeholder', fit: 'contain' } },
        { id: 'line-1', kind: 'line', x: 0, y: 75, w: 100, h: 0, visible: true, locked: false, props: { thickness: 1 } },
      ] },
      { id: 'b-gf', type: 'group-footer', height: 30, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, group: { level: 1, by: 'klant', pairId: 'g1' }, elements: [] },
    ],
  };
}
