// A fresh, valid report: A4 portrait with 10 mm margins, no data, and the five core bands. The page header
// and footer start visible, so "Page X of Y" goes straight in; a stored report missing them still gets
// them hidden when it is opened.

import { normalizeCoreBands } from './bands';
import type { ReportDocument } from './types';

/** A new document named `name`, created and updated at `now` (an ISO-8601 UTC timestamp). */
export function newDocument(name: string, now: string): ReportDocument {
  const document = normalizeCoreBands({
    schemaVersion: 4,
    meta: { name, createdAt: now, updatedAt: now },
    page: { format: 'a4', orientation: 'portrait', margins: { top: 10, right: 10, bottom: 10, left: 10 }, unit: 'mm' },
    parameters: [], datasets: [], relations: [], expressions: [], styles: [], assets: [], bands: [],
  });
  const shownAtStart = (type: string) => type === 'page-header' || type === 'page-footer';
  return { ...document, bands: document.bands.map(band => (shownAtStart(band.type) ? { ...band, visible: true } : band)) };
}
