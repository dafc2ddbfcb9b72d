// The locked designer's load: the pending job (which must be a design job), else the report named in
// the address. The answer is the document to open and the name it is saved under.

import { safeFileStem } from '../../bridge/stems';
import type { DesktopApi } from '../../bridge/types';
import type { ReportDocument } from '../../model';
import { applyDocument, failed, fetchReport, loaded, type Loaded } from '../viewer/applyDocument';

export type LockedClient = Pick<DesktopApi, 'ping' | 'getJob' | 'ackJob' | 'getReport' | 'getDataset'>;

export async function loadLocked(client: LockedClient, reportParam: string | undefined):
  Promise<Loaded<{ doc: ReportDocument; saveName: string }>> {
  if (!(await client.ping()).ok) return failed('locked.error.shell');
  const pending = await client.getJob();
  if (!pending.ok) return failed('locked.error.shell');
  const job = pending.data.job ?? undefined;
  // A viewer job is left pending for the viewer.
  if (job && job.mode !== 'designer-locked') return failed('locked.error.mode');

  const reportId = job ? job.reportId : reportParam;
  const raw = reportId !== undefined ? await fetchReport(client, reportId, 'locked')
    : job?.doc !== undefined ? loaded(job.doc) : failed('locked.error.report');
  if (!raw.ok) return raw;
  const applied = await applyDocument(client, raw.value, job, 'locked');
  if (!applied.ok) return applied;
  const saveName = job?.reportId ?? reportParam ?? safeFileStem(applied.value.meta.name);
  return loaded({ doc: applied.value, saveName });
}
