// A fresh, valid report: A4 portrait with 10 mm margins, no data, and the five core bands.

import { normalizeCoreBands } from './bands';
import type { ReportDocument } from './types';

/** A new document named `name`, created and updated at `now` (an ISO-8601 UTC timestamp). */
export function newDocument(name: string, now: string): ReportDocument {
  return normalizeCoreBands({
    schemaVersion: 4,
    meta: { name, createdAt: now, updatedAt: now },
    page: { format: 'a4', orientation: 'portrait', margins: { top: 10, right: 10, bottom: 10, left: 10 }, unit: 'mm' },
    parameters: [], datasets: [], relations: [], expressions: [], styles: [], assets: [], bands: [],
  });
}
