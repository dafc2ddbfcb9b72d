// Taking a job's or a report's document into a restricted mode: load it, put the job's datasets in
// place of the document's own, acknowledge the job and set its parameter values for the session.
// Every failure is the translation key the screen shows; nothing here throws.

import type { DesktopApi, Job, JobDatasetEntry } from '../../bridge/types';
import { parseDocument, type Dataset, type ReportDocument, type Scalar } from '../../model';
import { sessionStore } from '../../preview/sessionStore';

/** The two restricted modes, as the prefix of their translation keys. */
export type ModeKey = 'viewer' | 'locked';

/** A value, or the translation key of the failure to show. */
export type Loaded<T> = { ok: true; value: T } | { ok: false; key: string };

export const loaded = <T>(value: T): Loaded<T> => ({ ok: true, value });
export const failed = (key: string): { ok: false; key: string } => ({ ok: false, key });

type ApplyClient = Pick<DesktopApi, 'getDataset' | 'ackJob'>;

/** The stored report `id` as raw JSON; a missing report and an unreachable shell are told apart. */
export async function fetchReport(client: Pick<DesktopApi, 'getReport'>, id: string, mode: ModeKey): Promise<Loaded<unknown>> {
  const answer = await client.getReport(id);
  if (answer.ok) return loaded(answer.data);
  return failed(answer.error.status === 404 ? `${mode}.error.report` : `${mode}.error.shell`);
}

/**
 * Loads `raw` as a report document and applies `job` to it (when the document came from one): its
 * datasets replace the document's own by id, the job is acknowledged, and its parameter values become
 * the session's. The session forgets the previous report's values in either case.
 */
export async function applyDocument(client: ApplyClient, raw: unknown, job: Job | undefined,
  mode: ModeKey): Promise<Loaded<ReportDocument>> {
  const parsed = parseDocument(raw);
  if (!parsed.ok) return failed(`error.${parsed.error.code}`);
  const replacements = await resolveDatasets(client, job?.datasets ?? []);
  if (!replacements) return failed(`${mode}.error.datasetsByRef`);
  const doc = withDatasets(parsed.value, replacements);
  // The answer does not matter: a job left pending is simply shown again on the next load.
  if (job) await client.ackJob(job.id);
  sessionStore.forgetReportValues();
  if (job) sessionStore.rememberParameterValues(declaredValues(doc, job.params));
  return loaded(doc);
}

/** The job's datasets as manual datasets, fetched one after another; undefined when a fetch failed. */
async function resolveDatasets(client: ApplyClient, entries: readonly JobDatasetEntry[]): Promise<Dataset[] | undefined> {
  const datasets: Dataset[] = [];
  for (const entry of entries) {
    if (!('ref' in entry)) {
      datasets.push({ id: entry.id, name: entry.name, kind: 'manual', fields: entry.fields, rows: entry.rows });
      continue;
    }
    const fetched = await client.getDataset(entry.ref);
    if (!fetched.ok) return undefined;
    datasets.push({ id: entry.id, name: entry.name, kind: 'manual', fields: fetched.data.fields, rows: fetched.data.rows });
  }
  return datasets;
}

/** `doc` with each replacement in place of the dataset of its id, or appended when there is none. */
export function withDatasets(doc: ReportDocument, replacements: readonly Dataset[]): ReportDocument {
  const datasets = [...doc.datasets];
  for (const dataset of replacements) {
    const at = datasets.findIndex(d => d.id === dataset.id);
    if (at >= 0) datasets[at] = dataset;
    else datasets.push(dataset);
  }
  return { ...doc, datasets };
}

/** The job's values for the parameters the document declares; values for unknown names are dropped. */
function declaredValues(doc: ReportDocument, params: Readonly<Record<string, Scalar>>): Record<string, Scalar> {
  return Object.fromEntries(doc.parameters.filter(p => Object.hasOwn(params, p.name)).map(p => [p.name, params[p.name]]));
}
