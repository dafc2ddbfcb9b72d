import { describe, expect, test } from 'vitest';
import { newDocument } from '../model';
import { createDesktopLibrary } from './desktopLibrary';
import { createDesktopPersist } from './desktopPersist';
import { createDesktopTemplates } from './desktopTemplates';
import { downloadToShell } from './shellDownload';
import { answer, fakeApi, reportItem } from './testFakes';

const doc = newDocument('Q1', '2026-01-01T00:00:00.000Z');
const httpError = (message: string) => async () => ({ ok: false as const, error: { code: 'http' as const, status: 500, message } });

describe('desktop library', () => {
  test('lists reports newest first with their times as versions', async () => {
    const library = createDesktopLibrary(fakeApi({
      listReports: answer([reportItem('old', '2025-05-01T10:00:00Z'), reportItem('new', '2026-02-01T10:00:00Z'), reportItem('odd', 'later')]),
    }));
    expect(await library.listSummaries()).toEqual([
      { id: 'odd', name: 'odd', savedAt: 'later', docVersion: 0, format: null },
      { id: 'new', name: 'new', savedAt: '2026-02-01T10:00:00Z', docVersion: Date.UTC(2026, 1, 1, 10), format: null },
      { id: 'old', name: 'old', savedAt: '2025-05-01T10:00:00Z', docVersion: Date.UTC(2025, 4, 1, 10), format: null },
    ]);
    expect(await createDesktopLibrary(fakeApi()).listSummaries()).toEqual([]);
  });

  test('loads a report with the time the list gives it, and reports what fails', async () => {
    const library = createDesktopLibrary(fakeApi({ getReport: answer(doc as never), listReports: answer([reportItem('Q1', '2026-03-01T00:00:00Z')]) }));
    const loaded = await library.loadDoc('Q1');
    expect(loaded.ok && { name: loaded.value.doc.meta.name, savedAt: loaded.value.savedAt, docVersion: loaded.value.docVersion })
      .toEqual({ name: 'Q1', savedAt: '2026-03-01T00:00:00Z', docVersion: Date.UTC(2026, 2, 1) });
    const unlisted = await createDesktopLibrary(fakeApi({ getReport: answer(doc as never) })).loadDoc('Q1');
    expect(unlisted.ok && [unlisted.value.savedAt, unlisted.value.docVersion]).toEqual(['', 0]);
    const broken = await createDesktopLibrary(fakeApi({ getReport: answer({ schemaVersion: 4 }) })).loadDoc('Q1');
    expect(!broken.ok && broken.error.code).toBe('schema');
    const missing = await createDesktopLibrary(fakeApi()).loadDoc('Q1');
    expect(!missing.ok && missing.error.code).toBe('network');
  });

  test('writes carry the client message as storage-failed', async () => {
    const api = fakeApi({ save: httpError('cannot write file'), restoreReport: httpError('bestaat al') });
    const library = createDesktopLibrary(api);
    expect(await library.put('Q1', doc)).toEqual({ ok: false, error: { code: 'storage-failed', message: 'cannot write file' } });
    expect(await library.restore(undefined, 'Q1')).toEqual({ ok: false, error: { code: 'storage-failed', message: 'bestaat al' } });
    expect(await createDesktopPersist(api).save('Q1', doc, 1))
      .toEqual({ ok: false, error: { code: 'storage-failed', message: 'cannot write file' } });
    expect(api.calls.map(([name, args]) => [name, args[0]])).toEqual([
      ['save', { name: 'Q1', doc }], ['restoreReport', 'Q1'], ['save', { name: 'Q1', doc }],
    ]);
  });

  test('rename, duplicate and remove answer the id or nothing', async () => {
    const library = createDesktopLibrary(fakeApi({ renameReport: answer(reportItem('Q2')), deleteReport: answer({ ok: true as const }) }));
    expect(await library.rename('Q1', 'Q2')).toBe('Q2');
    expect(await library.duplicate('Q1', 'Q3')).toBeUndefined();
    expect(await library.remove('Q1')).toEqual({ id: 'Q1' });
  });

  test('a free stem is judged by the ids, and a failed list keeps the stem', async () => {
    const library = createDesktopLibrary(fakeApi({ listReports: answer([reportItem('Naamloos rapport'), reportItem('Naamloos rapport 2')]) }));
    expect(await library.uniqueStem('Naamloos rapport')).toBe('Naamloos rapport 3');
    expect(await createDesktopLibrary(fakeApi()).uniqueStem('Naamloos rapport')).toBe('Naamloos rapport');
  });

  test('persistence never reads a document back', async () => {
    expect(await createDesktopPersist(fakeApi()).load('Q1')).toEqual({ ok: true, value: undefined });
  });
});

describe('desktop templates', () => {
  test('lists templates and reads one as a document', async () => {
    const source = createDesktopTemplates(fakeApi({ listTemplates: answer([reportItem('invoice')]), getTemplate: answer(doc as never) }));
    expect(await source.listTemplates()).toEqual([{ id: 'invoice', name: 'invoice', savedAt: '2026-01-01T00:00:00Z' }]);
    const read = await source.readTemplate('invoice');
    expect(read.ok && read.value.meta.name).toBe('Q1');
  });

  test('a template the shell does not give is no-doc-json', async () => {
    expect(await createDesktopTemplates(fakeApi()).readTemplate('x'))
      .toEqual({ ok: false, error: { kind: 'CvnError', code: 'no-doc-json', message: 'template x bestaat niet' } });
  });
});

describe('downloads into the shell', () => {
  const bytes = new Uint8Array([1]);
  test('a report container gets a name no stored report has', async () => {
    const api = fakeApi({ listReports: answer([reportItem('Q1'), reportItem('Q1 2')]), download: answer({ ok: true as const, path: 'p' }) });
    await downloadToShell(api, { name: 'Q1.cvn', mime: 'application/zip', bytes });
    expect(api.calls.at(-1)).toEqual(['download', [{ name: 'Q1 3.cvn', mime: 'application/zip', bytes }]]);
  });

  test('other files keep their name, and a container is not sent when the reports cannot be listed', async () => {
    const api = fakeApi({ download: answer({ ok: true as const, path: 'p' }) });
    await downloadToShell(api, { name: 'Q1.xlsx', mime: 'x', bytes });
    expect(api.calls).toEqual([['download', [{ name: 'Q1.xlsx', mime: 'x', bytes }]]]);
    const refused = await downloadToShell(api, { name: 'Q1.cvn', mime: 'x', bytes });
    expect(!refused.ok && refused.error.code).toBe('network');
    expect(api.calls.filter(([name]) => name === 'download')).toHaveLength(1);
  });
});
