// The viewer's load: a pending job first, else the report named in the address, else the shell's report
// list to choose from (or nothing to show without a shell). The outcome is the viewer's next phase.

import type { DesktopApi, Job, ReportItem } from '../../bridge/types';
import type { ReportDocument } from '../../model';
import { applyDocument, fetchReport, loaded, type Loaded } from './applyDocument';

export type ViewerOutcome =
  | { phase: 'ready'; doc: ReportDocument; reportId?: string }
  | { phase: 'picker'; reports: ReportItem[] }
  | { phase: 'no-report' }
  | { phase: 'error'; key: string };

export type ViewerClient = Pick<DesktopApi, 'ping' | 'getJob' | 'ackJob' | 'getReport' | 'getDataset' | 'listReports'>;

/** Loads what the viewer shows; also answers whether the shell answered its ping. */
export async function loadViewer(client: ViewerClient, reportParam: string | undefined):
  Promise<{ shellPresent: boolean; outcome: ViewerOutcome }> {
  const shellPresent = (await client.ping()).ok;
  const outcome = await chooseAndLoad(client, shellPresent, reportParam);
  return { shellPresent, outcome };
}

/** Loads the stored report `id` without a job, as picking it from the list does. */
export async function loadPickedReport(client: ViewerClient, id: string): Promise<ViewerOutcome> {
  return ready(await fetchReport(client, id, 'viewer'), client, undefined, id);
}

async function chooseAndLoad(client: ViewerClient, shellPresent: boolean, reportParam: string | undefined):
  Promise<ViewerOutcome> {
  let job: Job | null = null;
  if (shellPresent) {
    const pending = await client.getJob();
    if (!pending.ok) return { phase: 'error', key: 'viewer.error.shell' };
    job = pending.data.job;
  }
  if (job) {
    // The viewer shows a job of either mode.
    const raw = job.reportId !== undefined ? await fetchReport(client, job.reportId, 'viewer') : loaded(job.doc);
    return ready(raw, client, job, job.reportId);
  }
  if (reportParam !== undefined) {
    if (!shellPresent) return { phase: 'error', key: 'viewer.error.shell' };
    return loadPickedReport(client, reportParam);
  }
  if (!shellPresent) return { phase: 'no-report' };
  const reports = await client.listReports();
  return reports.ok ? { phase: 'picker', reports: reports.data } : { phase: 'error', key: 'viewer.error.reports' };
}

async function ready(raw: Loaded<unknown>, client: ViewerClient, job: Job | undefined, reportId: string | undefined):
  Promise<ViewerOutcome> {
  if (!raw.ok) return { phase: 'error', key: raw.key };
  const applied = await applyDocument(client, raw.value, job, 'viewer');
  if (!applied.ok) return { phase: 'error', key: applied.key };
  return { phase: 'ready', doc: applied.value, reportId };
}
