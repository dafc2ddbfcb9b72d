import { beforeEach, describe, expect, test } from 'vitest';
import { answer, fakeApi, reportItem } from '../../bridge/testFakes';
import type { ClientResult, DesktopApi, Job } from '../../bridge/types';
import { sampleDocument } from '../../model/testFixtures';
import { sessionStore } from '../../preview/sessionStore';
import { applyDocument } from './applyDocument';
import { loadPickedReport, loadViewer, type ViewerOutcome } from './loadViewer';

const PING = { ok: true as const, app: 'Corvana' as const, version: '1.0.1' };
const httpError = (status: number) => async (): Promise<ClientResult<never>> =>
  ({ ok: false, error: { code: 'http', status, message: `HTTP ${status}` } });
const job = (members: Partial<Job>): Job => ({ id: 'job-7', mode: 'viewer', datasets: [], params: {}, ...members });
const shell = (answers: Partial<DesktopApi>) =>
  fakeApi({ ping: answer(PING), getJob: answer({ job: null }), ackJob: answer({ ok: true as const }), ...answers });
const phaseOf = (outcome: ViewerOutcome) => (outcome.phase === 'error' ? outcome.key : outcome.phase);

describe('the viewer load', () => {
  test.each<[string, Partial<DesktopApi>, string | undefined, string]>([
    ['a job with a document', { getJob: answer({ job: job({ doc: sampleDocument() as never }) }) }, undefined, 'ready'],
    ['a job naming a stored report', { getJob: answer({ job: job({ reportId: 'q1' }) }), getReport: answer(sampleDocument() as never) }, undefined, 'ready'],
    ['a job naming a missing report', { getJob: answer({ job: job({ reportId: 'q1' }) }), getReport: httpError(404) }, undefined, 'viewer.error.report'],
    ['a report fetch that fails otherwise', { getJob: answer({ job: job({ reportId: 'q1' }) }), getReport: httpError(500) }, undefined, 'viewer.error.shell'],
    ['a failed job fetch', { getJob: httpError(500) }, 'q1', 'viewer.error.shell'],
    ['a job document that is no report', { getJob: answer({ job: job({ doc: { schemaVersion: 4 } }) }) }, undefined, 'error.schema'],
    ['the report in the address', { getReport: answer(sampleDocument() as never) }, 'q1', 'ready'],
    ['the report in the address without a shell', { ping: httpError(404) }, 'q1', 'viewer.error.shell'],
    ['nothing named, with a shell', { listReports: answer([reportItem('a')]) }, undefined, 'picker'],
    ['nothing named, the list fails', { listReports: httpError(500) }, undefined, 'viewer.error.reports'],
    ['nothing named, no shell', { ping: httpError(404) }, undefined, 'no-report'],
  ])('%s', async (_, answers, reportParam, want) => {
    const { outcome } = await loadViewer(shell(answers), reportParam);
    expect(phaseOf(outcome)).toBe(want);
  });

  test('a job wins over the address and is acknowledged; the address alone is not', async () => {
    const withJob = shell({ getJob: answer({ job: job({ reportId: 'from-job' }) }), getReport: answer(sampleDocument() as never) });
    await loadViewer(withJob, 'from-address');
    expect(withJob.calls.filter(([name]) => name !== 'ping' && name !== 'getJob'))
      .toEqual([['getReport', ['from-job']], ['ackJob', ['job-7']]]);

    const picked = shell({ getReport: answer(sampleDocument() as never) });
    expect(phaseOf(await loadPickedReport(picked, 'q1'))).toBe('ready');
    expect(picked.calls.map(([name]) => name)).toEqual(['getReport']);
  });

  test('without a shell no job is asked for', async () => {
    const client = shell({ ping: httpError(404) });
    expect((await loadViewer(client, undefined)).shellPresent).toBe(false);
    expect(client.calls.map(([name]) => name)).toEqual(['ping']);
  });
});

describe('applying a job to its document', () => {
  const inline = { id: 'orders', name: 'Nieuw', rowCount: 99, fields: [{ id: 'nr', type: 'number' as const }], rows: [{ nr: 5 }] };
  const byRef = { id: 'extra', name: 'Groot', ref: 'big.csv' };
  const bigDataset = { id: 'big.csv', name: 'big', rowCount: 1, fields: [{ id: 'x', type: 'string' as const }], rows: [{ x: 'y' }] };

  beforeEach(() => sessionStore.forgetReportValues());

  test('datasets replace by id in place or are appended, as manual datasets', async () => {
    const client = fakeApi({ getDataset: answer(bigDataset), ackJob: answer({ ok: true as const }) });
    const applied = await applyDocument(client, sampleDocument(), job({ datasets: [inline, byRef] }), 'viewer');
    if (!applied.ok) throw new Error(applied.key);
    expect(applied.value.datasets.map(d => [d.id, d.name, d.kind, d.rows])).toEqual([
      ['orders', 'Nieuw', 'manual', [{ nr: 5 }]],
      ['lines', 'Regels', 'csv', [{ order: 1 }]],
      ['extra', 'Groot', 'manual', [{ x: 'y' }]],
    ]);
    expect(applied.value.datasets[0]).not.toHaveProperty('rowCount');
    expect(client.calls).toEqual([['getDataset', ['big.csv']], ['ackJob', ['job-7']]]);
  });

  test.each<['viewer' | 'locked']>([['viewer'], ['locked']])('a failed by-reference fetch is the %s error, and the job stays pending', async (mode) => {
    const client = fakeApi({ getDataset: httpError(500) });
    expect(await applyDocument(client, sampleDocument(), job({ datasets: [byRef] }), mode))
      .toEqual({ ok: false, key: `${mode}.error.datasetsByRef` });
    expect(client.calls.map(([name]) => name)).toEqual(['getDataset']);
  });

  test("the job's values for declared parameters replace what the session remembered", async () => {
    sessionStore.rememberParameterValues({ klant: 'oud', other: 1 });
    const client = fakeApi({ ackJob: answer({ ok: true as const }) });
    await applyDocument(client, sampleDocument(), job({ params: { klant: 'Ada', unknown: 3 } }), 'viewer');
    expect([sessionStore.parameterValue('klant'), sessionStore.parameterValue('other'), sessionStore.parameterValue('unknown')])
      .toEqual(['Ada', undefined, undefined]);

    sessionStore.rememberParameterValues({ klant: 'oud' });
    await applyDocument(client, sampleDocument(), undefined, 'viewer');
    expect(sessionStore.parameterValue('klant')).toBeUndefined();
  });
});
