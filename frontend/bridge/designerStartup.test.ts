import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { locale } from '../ui/i18n/locale';
import { latestNotice } from './feedback';
import { setTheme } from './theme';
import { closeReport, documentStore, openDocId, saveState } from './session';
import { answer, fakeApi, reportItem, type FakeApi } from './testFakes';
import type { DesktopApi } from './types';

vi.mock('./embedState', () => {
  const embedState = { active: true, sink: undefined as ((prefs: unknown) => void) | undefined,
    push(prefs: unknown) { embedState.sink?.(prefs); } };
  return { embedState };
});

const page = { addEventListener: vi.fn(), removeEventListener: vi.fn() } as Record<string, unknown>;

beforeEach(() => {
  vi.useFakeTimers();
  vi.stubGlobal('window', page);
  vi.stubGlobal('location', { search: '?embed=1', hostname: '127.0.0.1', pathname: '/', hash: '' });
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  closeReport();
  latestNotice.value = undefined;
});

function shell(answers: Partial<DesktopApi> = {}): FakeApi {
  const listed = [reportItem('Naamloos rapport')];
  return fakeApi({
    ping: answer({ ok: true as const, app: 'Corvana' as const, version: '1.0.1' }),
    listReports: async () => ({ ok: true as const, data: [...listed] }),
    save: async ({ name }) => { listed.push(reportItem(name)); return { ok: true as const, data: { ok: true as const, path: name } }; },
    getPrefs: answer({ theme: 'dark' as const }),
    setPrefs: answer({}),
    postState: answer({ name: '', dirty: false }),
    ...answers,
  });
}

const calls = (api: FakeApi, method: string) => api.calls.filter(([name]) => name === method).map(([, args]) => args[0]);

describe('designer start-up in embed mode', () => {
  test('opens a new untitled report under the next free stem, stores it at its first change, and keeps the shell informed', async () => {
    const { startDesigner } = await import('./designerStartup');
    const api = shell();
    const stop = startDesigner(api);
    await vi.advanceTimersByTimeAsync(0);
    expect([documentStore.doc?.meta.name, openDocId.value, saveState.value])
      .toEqual(['Naamloos rapport', 'Naamloos rapport 2', 'idle']);
    expect(typeof page.desktopSaveRequest).toBe('function');
    // Started and left unchanged, it is not stored.
    await vi.advanceTimersByTimeAsync(600);
    expect(calls(api, 'save')).toEqual([]);

    documentStore.dispatch('meta.update', { name: 'Omzet' });
    await vi.advanceTimersByTimeAsync(600);
    expect(calls(api, 'save').map(request => (request as { name: string }).name)).toEqual(['Naamloos rapport 2']);
    expect(calls(api, 'postState').at(-1)).toEqual({ name: 'Omzet', dirty: true });
    // The preferences just read are not echoed (that would undo a newer setting); a change made here is sent.
    expect(calls(api, 'setPrefs')).toEqual([]);
    setTheme('light');
    await vi.advanceTimersByTimeAsync(600);
    expect(calls(api, 'setPrefs')).toMatchObject([{ theme: 'light' }]);

    (page.desktopSaveRequest as () => void)();
    await vi.advanceTimersByTimeAsync(400);
    expect(calls(api, 'postState').at(-1)).toEqual({ name: 'Omzet', dirty: false });
    stop();
  });

  test('the untitled report is named in the language the shell\'s preferences give', async () => {
    const { startDesigner } = await import('./designerStartup');
    let answerPrefs: () => void = () => undefined;
    const api = shell({ getPrefs: () => new Promise(done => { answerPrefs = () => done({ ok: true, data: { locale: 'en' } }); }) });
    const stop = startDesigner(api);
    try {
      await vi.advanceTimersByTimeAsync(0);
      expect(documentStore.doc).toBeUndefined();
      // The report list for the untitled report's id is asked for while the preferences are on their way.
      expect(api.calls.map(([name]) => name)).toContain('listReports');
      answerPrefs();
      await vi.advanceTimersByTimeAsync(0);
      expect([documentStore.doc?.meta.name, openDocId.value]).toEqual(['Untitled report', 'Untitled report']);
    } finally {
      stop();
      locale.value = 'nl';
    }
  });

  test('an untitled report nobody changed follows a language switch; once changed it keeps its name', async () => {
    const { startDesigner } = await import('./designerStartup');
    const { loadDictionary } = await import('../ui/i18n/dictionaries');
    const { setLocale } = await import('../ui/i18n/locale');
    await loadDictionary('en');
    const stop = startDesigner(shell());
    try {
      await vi.advanceTimersByTimeAsync(0);
      expect(openDocId.value).toBe('Naamloos rapport 2');
      setLocale('en');
      await vi.advanceTimersByTimeAsync(0);
      expect([documentStore.doc?.meta.name, openDocId.value, saveState.value]).toEqual(['Untitled report', 'Untitled report', 'idle']);
      documentStore.dispatch('meta.update', { description: 'Omzet per kwartaal' });
      setLocale('nl');
      await vi.advanceTimersByTimeAsync(0);
      expect([documentStore.doc?.meta.name, openDocId.value]).toEqual(['Untitled report', 'Untitled report']);
    } finally {
      stop();
      locale.value = 'nl';
    }
  });

  test('answers asked as the page started are taken once, and a later start-up asks afresh', async () => {
    const { startDesigner } = await import('./designerStartup');
    const { askEarly } = await import('./earlyAnswers');
    const api = shell();
    askEarly(api);
    let stop = startDesigner(api);
    await vi.advanceTimersByTimeAsync(0);
    const asked = () => api.calls.map(([name]) => name).filter(name => name === 'getPrefs' || name === 'listReports');
    expect([asked(), openDocId.value]).toEqual([['getPrefs', 'listReports'], 'Naamloos rapport 2']);
    stop();
    closeReport();
    stop = startDesigner(api);
    await vi.advanceTimersByTimeAsync(0);
    expect(asked()).toEqual(['getPrefs', 'listReports', 'listReports', 'getPrefs']);
    stop();
  });

  test('a start-up left before the shell answers stops there', async () => {
    const { startDesigner } = await import('./designerStartup');
    let release: () => void = () => undefined;
    const api = shell({
      listReports: () => new Promise(done => { release = () => done({ ok: true, data: [] }); }),
    });
    const stop = startDesigner(api);
    stop();
    release();
    await vi.advanceTimersByTimeAsync(1000);
    expect(documentStore.doc).toBeUndefined();
    expect(calls(api, 'save')).toEqual([]);
  });
});
