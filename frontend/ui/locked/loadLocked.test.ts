import { afterEach, describe, expect, test } from 'vitest';
import { latestNotice } from '../../bridge/feedback';
import { closeReport, documentStore, openReport, saveState } from '../../bridge/session';
import { answer, fakeApi } from '../../bridge/testFakes';
import type { ClientResult, DesktopApi, Job } from '../../bridge/types';
import { sampleDocument } from '../../model/testFixtures';
import { translate } from '../i18n/translate';
import { loadLocked } from './loadLocked';
import { runCommand } from '../designer/canvasCommands';
import { toasts } from '../designer/toasts';
import { followChanges, saveLockedReport } from './lockedActions';

const PING = { ok: true as const, app: 'Corvana' as const, version: '1.0.1' };
const httpError = (status: number) => async (): Promise<ClientResult<never>> =>
  ({ ok: false, error: { code: 'http', status, message: `HTTP ${status}` } });
const job = (members: Partial<Job>): Job => ({ id: 'job-3', mode: 'designer-locked', datasets: [], params: {}, ...members });
const shell = (answers: Partial<DesktopApi>) => fakeApi({
  ping: answer(PING), getJob: answer({ job: null }), ackJob: answer({ ok: true as const }),
  getReport: answer(sampleDocument() as never), ...answers,
});

describe('the locked designer load', () => {
  test.each<[string, Partial<DesktopApi>, string | undefined, string]>([
    ['a design job naming a report is saved under that id', { getJob: answer({ job: job({ reportId: 'q1' }) }) }, 'other', 'q1'],
    ['a design job with a document takes the address name', { getJob: answer({ job: job({ doc: sampleDocument() as never }) }) }, 'named', 'named'],
    ["a design job with a document alone takes the document's name", { getJob: answer({ job: job({ doc: { ...sampleDocument(), meta: { ...sampleDocument().meta, name: 'Q1/verkoop?' } } as never }) }) }, undefined, 'Q1 verkoop'],
    ['no job, the report in the address', {}, 'q2', 'q2'],
    ['no shell', { ping: httpError(404) }, 'q2', 'locked.error.shell'],
    ['a failed job fetch', { getJob: httpError(500) }, 'q2', 'locked.error.shell'],
    ['a viewer job', { getJob: answer({ job: job({ mode: 'viewer', reportId: 'q1' }) }) }, undefined, 'locked.error.mode'],
    ['a missing report', { getReport: httpError(404) }, 'q2', 'locked.error.report'],
    ['another report failure', { getReport: httpError(502) }, 'q2', 'locked.error.shell'],
    ['nothing named', {}, undefined, 'locked.error.report'],
  ])('%s', async (_, answers, reportParam, want) => {
    const result = await loadLocked(shell(answers), reportParam);
    expect(result.ok ? result.value.saveName : result.key).toBe(want);
  });

  test('a viewer job is neither loaded nor acknowledged', async () => {
    const client = shell({ getJob: answer({ job: job({ mode: 'viewer', reportId: 'q1' }) }) });
    await loadLocked(client, undefined);
    expect(client.calls.map(([name]) => name)).toEqual(['ping', 'getJob']);
  });
});

describe('the locked report', () => {
  afterEach(() => {
    documentStore.dataLocked = false;
    closeReport();
  });

  test('data commands are refused with the data-locked toast; layout commands still run', () => {
    openReport(sampleDocument(), 'q1');
    documentStore.dataLocked = true;
    for (const name of ['dataset.remove', 'parameter.remove', 'relation.remove']) {
      expect(runCommand({ name, args: { id: 'orders' }, label: 'history.datasetRemove' })).toBe(false);
      expect(toasts.value.at(-1)).toMatchObject({ kind: 'error', text: translate('error.data-locked') });
    }
    expect(documentStore.doc?.datasets).toHaveLength(2);
    expect(runCommand({ name: 'element.remove', args: { elementId: 'line-1' }, label: 'history.removeElement' })).toBe(true);
  });

  test('a change waits for a save; a failed save keeps it marked', async () => {
    openReport(sampleDocument(), 'q1');
    const stop = followChanges();
    documentStore.dispatch('element.remove', { elementId: 'line-1' });
    expect(saveState.value).toBe('pending');

    await saveLockedReport(fakeApi({ save: httpError(500) }), 'q1');
    expect([saveState.value, documentStore.dirty, latestNotice.value?.text]).toEqual(['error', true, translate('feedback.saveFailed')]);

    const client = fakeApi({ save: answer({ ok: true as const, path: '/x/q1.cvn' }) });
    await saveLockedReport(client, 'q1');
    expect([saveState.value, documentStore.dirty, latestNotice.value?.text]).toEqual(['saved', false, translate('feedback.saved')]);
    expect(client.calls[0][1][0]).toMatchObject({ name: 'q1', doc: { meta: { name: 'Facturen' } } });
    stop();
  });
});
