import { afterEach, describe, expect, test } from 'vitest';
import { startAutosave } from '../../bridge/autosave';
import { createBrowserLibrary, createBrowserPersist, createBrowserTemplates } from '../../bridge/browserLibrary';
import { storedRecord } from '../../bridge/browserRecords';
import { createDesktopLibrary } from '../../bridge/desktopLibrary';
import { createDesktopPersist } from '../../bridge/desktopPersist';
import { memoryStores } from '../../bridge/idbStores';
import type { DocPersist, ReportLibrary, TemplateSource } from '../../bridge/libraryTypes';
import { closeReport, documentStore, openDocId, openReport, saveState } from '../../bridge/session';
import { answer, fakeApi, reportItem } from '../../bridge/testFakes';
import type { RenderClient } from '../../engine/worker/client';
import { newDocument, type ReportDocument } from '../../model';
import type { LibraryHost, ToastAction } from './host';
import { createLibrary } from './library';
import { createUserTemplates } from './userTemplates';

const doc = (name: string): ReportDocument => newDocument(name, '2026-01-01T00:00:00.000Z');

// Two pages for every document; the test looks at what the cards keep of them.
const render: RenderClient['render'] = async () => ({
  id: 1, ok: true, manifest: {} as never, assets: [],
  pages: { schemaVersion: 1, pages: [{ width: 10, height: 20, ops: [] }, { width: 10, height: 20, ops: [] }] },
});

interface Toasted { kind: string; text: string; action?: ToastAction }

function fakeHost(library: ReportLibrary, options: { embed?: boolean; templates?: TemplateSource; persist?: DocPersist;
  stores?: ReturnType<typeof memoryStores> } = {}) {
  const toasts: Toasted[] = [];
  const host: LibraryHost = {
    embed: options.embed ?? false,
    library: () => library,
    templates: () => options.templates,
    userTemplates: () => (options.stores ? Promise.resolve({ ok: true, value: createUserTemplates(options.stores) }) : undefined),
    async openAndStore(opened, id) {
      openReport(opened, id);
      return (await library.put(id, opened)).ok;
    },
    rememberOpen: async () => undefined,
    resetView: () => undefined,
    newReport: () => undefined,
    chooseFile: async () => undefined,
    download: () => undefined,
    toast: (kind, text, action) => { toasts.push({ kind, text, action }); },
  };
  return { host, toasts };
}

async function browserSetting(names: string[]) {
  const stores = memoryStores();
  names.forEach((name, i) => stores.data.documents.set(`id-${name}`,
    storedRecord(doc(name), i + 1, new Date(Date.UTC(2026, 0, 1 + i)))));
  const library = createBrowserLibrary(stores);
  const { host, toasts } = fakeHost(library, { stores, templates: createBrowserTemplates(stores) });
  return { stores, library, toasts, dialog: createLibrary(host, render) };
}

const listed = (dialog: ReturnType<typeof createLibrary>) => dialog.state.records.value?.map(record => record.name);

afterEach(() => closeReport());

describe('the reports tab over browser storage', () => {
  test('opening lists the reports newest first with first-page previews; a broken report shows as such', async () => {
    const { stores, dialog } = await browserSetting(['Invoice 2025', 'Label']);
    stores.data.documents.set('broken', { doc: { meta: 'no' }, docVersion: 9, savedAt: '2025-01-01T00:00:00.000Z' });
    await dialog.openLibrary();
    await dialog.previewsIdle();
    expect(dialog.state.open.value).toBe(true);
    expect(listed(dialog)).toEqual(['Label', 'Invoice 2025', 'broken']);
    const thumbs = dialog.state.thumbs.value;
    expect([thumbs.get('id-Label')?.pageCount, thumbs.get('id-Label')?.docVersion, thumbs.get('broken')?.page]).toEqual([2, 2, 'error']);
  });

  test('deleting shows an undo toast that brings the report back under the same id', async () => {
    const { dialog, toasts } = await browserSetting(['Invoice 2025', 'Label']);
    await dialog.openLibrary();
    await dialog.deleteRecord('id-Label');
    expect(listed(dialog)).toEqual(['Invoice 2025']);
    expect(dialog.state.thumbs.value.has('id-Label')).toBe(false);
    expect([toasts[0].text, toasts[0].action?.label]).toEqual(['Label verwijderd', 'Ongedaan maken']);
    toasts[0].action?.run();
    await new Promise(resolve => setTimeout(resolve, 0));
    expect(dialog.state.records.value?.map(record => record.id)).toContain('id-Label');
  });

  test('duplicating stores a copy named "(kopie)"; renaming another report changes its name only', async () => {
    const { dialog } = await browserSetting(['Invoice 2025']);
    await dialog.openLibrary();
    await dialog.duplicateRecord('id-Invoice 2025');
    expect(listed(dialog)?.sort()).toEqual(['Invoice 2025', 'Invoice 2025 (kopie)']);
    await dialog.renameRecord('id-Invoice 2025', '  Invoice 2026 ');
    expect(dialog.state.records.value?.find(record => record.id === 'id-Invoice 2025')?.name).toBe('Invoice 2026');
  });

  test('renaming the open report is an undoable step that the autosave stores', async () => {
    const { stores, dialog } = await browserSetting(['Invoice 2025']);
    openReport(doc('Invoice 2025'), 'id-Invoice 2025', 1);
    const autosave = startAutosave(documentStore, createBrowserPersist(stores), () => openDocId.value, saveState, 0);
    await dialog.openLibrary();
    await dialog.renameRecord('id-Invoice 2025', 'Offerte');
    autosave.stop();
    expect([documentStore.doc?.meta.name, documentStore.undoLabel, listed(dialog)]).toEqual(['Offerte', 'Naam', ['Offerte']]);
  });

  test('opening waits for the pending save; a failed save with changes left stops it', async () => {
    const { dialog, toasts } = await browserSetting(['Invoice 2025', 'Label']);
    openReport(doc('Other'), 'other', 1);
    await dialog.openLibrary();
    saveState.value = 'pending';
    const opening = dialog.openRecord('id-Label');
    await new Promise(resolve => setTimeout(resolve, 5));
    expect(documentStore.doc?.meta.name).toBe('Other');
    saveState.value = 'saved';
    await opening;
    expect([documentStore.doc?.meta.name, openDocId.value, documentStore.dirty, dialog.state.open.value])
      .toEqual(['Label', 'id-Label', false, false]);

    documentStore.dispatch('meta.update', { name: 'Changed' });
    saveState.value = 'error';
    await dialog.openLibrary();
    await dialog.openRecord('id-Invoice 2025');
    expect([documentStore.doc?.meta.name, toasts.at(-1)?.text, dialog.state.open.value]).toEqual(['Changed', 'Opslaan mislukt', true]);
  });
});

describe('the shell\'s folder', () => {
  test('renaming the open report moves its file, and later saves go to the new file', async () => {
    let files = [reportItem('Q1', '2026-01-02T00:00:00Z'), reportItem('Notes')];
    const api = fakeApi({
      listReports: async () => ({ ok: true, data: files }),
      save: answer({ ok: true as const, path: 'x' }),
      renameReport: async (id: string, { name }: { name: string }) => {
        files = files.map(item => (item.id === id ? reportItem(name) : item));
        return { ok: true, data: reportItem(name) };
      },
    });
    const library = createDesktopLibrary(api);
    const { host } = fakeHost(library, { embed: true });
    const dialog = createLibrary(host, render);
    openReport(doc('Q1'), 'Q1', 1);
    const autosave = startAutosave(documentStore, createDesktopPersist(api), () => openDocId.value, saveState, 0);
    await dialog.openLibrary();
    await dialog.renameRecord('Q1', 'Q1 final');
    documentStore.dispatch('meta.update', { author: 'me' });
    await autosave.flush();
    autosave.stop();
    const calls = api.calls.filter(([name]) => name === 'save' || name === 'renameReport')
      .map(([name, [first]]) => [name, typeof first === 'string' ? first : (first as { name: string }).name]);
    expect(calls).toEqual([['save', 'Q1'], ['renameReport', 'Q1'], ['save', 'Q1 final']]);
    expect([openDocId.value, documentStore.doc?.meta.name, listed(dialog)]).toEqual(['Q1 final', 'Q1 final', ['Q1 final', 'Notes']]);
  });

  test('the templates tab previews only the three bundled starters beside the shell\'s templates', async () => {
    const api = fakeApi({
      listReports: answer([]), listTemplates: answer([reportItem('Offerte')]),
      getTemplate: answer(doc('Offerte') as never),
    });
    const { host } = fakeHost(createDesktopLibrary(api), { embed: true,
      templates: { listTemplates: async () => [{ id: 'Offerte', name: 'Offerte', savedAt: '' }], readTemplate: async () => ({ ok: true, value: doc('Offerte') }) } });
    const dialog = createLibrary(host, render);
    await dialog.openLibrary();
    await dialog.previewsIdle();
    expect([...dialog.state.templateThumbs.value.keys()].sort())
      .toEqual(['Offerte', 'starter:invoice', 'starter:label', 'starter:overview']);
  });
});

describe('user templates in browser storage', () => {
  test('saving the open report, renaming, deleting with undo', async () => {
    const { dialog, toasts } = await browserSetting([]);
    openReport(doc('Offerte'), 'r1', 1);
    await dialog.saveAsTemplate();
    const [saved] = dialog.state.templates.value ?? [];
    expect([saved?.name, saved?.id.startsWith('tpl:'), toasts[0].text]).toEqual(['Offerte', true, 'Template opgeslagen']);
    await dialog.renameTemplate(saved.id, 'Brief');
    expect(dialog.state.templates.value?.map(template => template.name)).toEqual(['Brief']);
    await dialog.deleteTemplate(saved.id);
    expect(dialog.state.templates.value).toEqual([]);
    toasts.at(-1)?.action?.run();
    await new Promise(resolve => setTimeout(resolve, 0));
    expect(dialog.state.templates.value?.map(template => [template.id, template.name])).toEqual([[saved.id, 'Brief']]);
  });

  test('opening a user template opens a copy as a new report; an unreadable one leaves the dialog open', async () => {
    const { dialog, toasts } = await browserSetting([]);
    openReport(doc('Offerte'), 'r1', 1);
    await dialog.saveAsTemplate();
    await dialog.openLibrary();
    await dialog.openTemplate('tpl:missing');
    expect([dialog.state.open.value, toasts.at(-1)?.kind]).toEqual([true, 'error']);
    await dialog.openTemplate(dialog.state.templates.value![0].id);
    expect([dialog.state.open.value, documentStore.doc?.meta.name, openDocId.value === 'r1', toasts.at(-1)?.text])
      .toEqual([false, 'Offerte', false, 'Template geopend']);
  });
});
