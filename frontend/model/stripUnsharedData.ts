// "Export without data": rows loaded from files or services stay behind; typed-in data goes along.

import type { ReportDocument } from './types';

/** A copy in which every dataset that is not "manual" has no rows. */
export function stripUnsharedData(document: ReportDocument): ReportDocument {
  return {
    ...document,
    datasets: document.datasets.map(d => (d.kind === 'manual' ? d : { ...d, rows: [] })),
  };
}
