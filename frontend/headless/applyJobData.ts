// A job's data applied as the viewer applies it: each dataset entry becomes a manual dataset that
// replaces the document's dataset of its id in place, or is appended. Entries by reference must come
// resolved (with their fields and rows): this engine never fetches anything itself.

import { fail, ok, type Dataset, type ErrorInfo, type ReportDocument, type Result } from '../model';
import { isJob } from '../bridge/shapes';
import { withDatasets } from '../ui/viewer/applyDocument';

export function applyJobData(doc: ReportDocument, datasets: unknown, params: unknown): Result<ReportDocument, ErrorInfo> {
  // The shell's own check of a pending job decides what a well-formed job's data is.
  if (!isJob({ id: 'job', mode: 'viewer', doc: {}, datasets, params })) {
    return fail({ code: 'invalid-args', message: 'job: datasets en params hebben niet de vorm van een taak' });
  }
  const entries = datasets as Record<string, unknown>[];
  const unresolved = entries.find(entry => !Array.isArray(entry.rows) || !Array.isArray(entry.fields));
  if (unresolved) return fail({ code: 'missing-dataset', message: String(unresolved.ref ?? unresolved.id) });
  const replacements = entries.map(entry => ({
    id: entry.id, name: entry.name, kind: 'manual', fields: entry.fields, rows: entry.rows,
  }) as Dataset);
  return ok(withDatasets(doc, replacements));
}
