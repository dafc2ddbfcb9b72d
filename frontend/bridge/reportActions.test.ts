import { afterEach, describe, expect, test } from 'vitest';
import { newDocument } from '../model';
import { createDesktopLibrary } from './desktopLibrary';
import { createDesktopPersist } from './desktopPersist';
import { latestNotice } from './feedback';
import { newReport, openLastOpened, saveReport } from './reportActions';
import { closeReport, documentStore, openDocId, openReport, saveState } from './session';
import { answer, fakeApi, reportItem, type FakeApi } from './testFakes';
import type { DesktopApi } from './types';
import type { Workspace } from './workspace';

const pathAnswer = answer({ ok: true as const, path: 'C:\\corvana\\datasets\\x.cvn' });
const pingAnswer = answer({ ok: true as const, app: 'Corvana' as const, version: '1.0.1' });

function embedded(answers: Partial<DesktopApi>): { workspace: Workspace; api: FakeApi } {
  const api = fakeApi(answers);
  return { api, workspace: { embed: true, client: api, library: createDesktopLibrary(api), persist: createDesktopPersist(api) } };
}

const saves = (api: FakeApi) =>
  api.calls.filter(([name]) => name === 'save').map(([, [request]]) => (request as { name: string }).name);

afterEach(() => {
  closeReport();
  latestNotice.value = undefined;
});

describe('opening the shell\'s last-opened report', () => {
  test('stores it under a free id, never over an existing report, and drops the flag', async () => {
    const { workspace, api } = embedded({
      ping: pingAnswer, lastOpened: answer({ name: 'Q1', doc: newDocument('Q1', '2026-01-01T00:00:00.000Z') as never }),
      listReports: answer([reportItem('Q1')]), save: pathAnswer,
    });
    let search = '?embed=1&open=1&x=2';
    await openLastOpened(workspace, { search, replaceSearch: next => { search = next; } });
    expect([openDocId.value, documentStore.doc?.meta.name, saves(api)]).toEqual(['Q1 2', 'Q1', ['Q1 2']]);
    expect(latestNotice.value?.text).toBe('Rapport geopend');
    expect(search).toBe('?embed=1&x=2');
  });

  test.each<[string, Partial<DesktopApi>]>([
    ['no shell', {}],
    ['nothing opened', { ping: pingAnswer, lastOpened: answer({ name: null, doc: null }) }],
  ])('with %s nothing opens and the flag still goes', async (_case, answers) => {
    const { workspace } = embedded(answers);
    let search = '?open=1&embed=1';
    await openLastOpened(workspace, { search, replaceSearch: next => { search = next; } });
    expect([documentStore.doc, search]).toEqual([undefined, '?embed=1']);
  });

  test('a document that does not load shows its error', async () => {
    const { workspace } = embedded({ ping: pingAnswer, lastOpened: answer({ name: 'x', doc: { schemaVersion: 99 } }) });
    await openLastOpened(workspace, { search: '?open=1', replaceSearch: () => undefined });
    expect(documentStore.doc).toBeUndefined();
    expect(latestNotice.value).toMatchObject({ kind: 'error', text: 'Bestand is gemaakt met een nieuwere versie' });
  });
});

describe('new report', () => {
  test('takes the next untitled name and stem, and is saved at once', async () => {
    const listed = [reportItem('Naamloos rapport')];
    const { workspace, api } = embedded({
      listReports: async () => ({ ok: true as const, data: listed }), save: pathAnswer,
    });
    await newReport(workspace);
    expect([documentStore.doc?.meta.name, openDocId.value, saves(api), saveState.value])
      .toEqual(['Naamloos rapport 2', 'Naamloos rapport 2', ['Naamloos rapport 2'], 'saved']);
    expect(latestNotice.value?.text).toBe('Nieuw rapport aangemaakt');
  });

  test('calls run one after another', async () => {
    const listed = [reportItem('Naamloos rapport')];
    const { workspace, api } = embedded({
      listReports: async () => ({ ok: true as const, data: listed }),
      save: async request => { listed.push(reportItem(request.name)); return pathAnswer(); },
    });
    await Promise.all([newReport(workspace), newReport(workspace)]);
    expect(saves(api)).toEqual(['Naamloos rapport 2', 'Naamloos rapport 3']);
  });
});

describe('saving in embed mode', () => {
  const doc = newDocument('Kwartaal: Q1', '2026-01-01T00:00:00.000Z');

  test('saves under the report\'s id and clears the dirty mark', async () => {
    const { workspace, api } = embedded({ save: pathAnswer });
    openReport(doc, 'Q1');
    documentStore.dispatch('meta.update', { name: 'Q1 new' });
    await saveReport(workspace);
    expect([saves(api), documentStore.dirty, saveState.value, latestNotice.value?.text])
      .toEqual([['Q1'], false, 'saved', 'Rapport opgeslagen']);
  });

  test('a report without an id saves under its safe stem; a failure keeps it dirty', async () => {
    const { workspace, api } = embedded({});
    openReport(doc, undefined);
    documentStore.dispatch('meta.update', { name: 'Kwartaal: Q2' });
    await saveReport(workspace);
    expect([saves(api), documentStore.dirty, saveState.value, latestNotice.value?.text])
      .toEqual([['Kwartaal  Q2'], true, 'error', 'Opslaan mislukt']);
  });

  test('without an open report nothing is sent', async () => {
    const { workspace, api } = embedded({ save: pathAnswer });
    await saveReport(workspace);
    expect(api.calls).toEqual([]);
  });
});
