import { afterEach, describe, expect, test, vi } from 'vitest';
import { locale } from '../ui/i18n/locale';
import { openScreen } from '../ui/help/helpState';
import { createHttpDesktopApi } from './client';
import { createEmbedState } from './embedState';
import { installDesktopHooks, libraryRequests, setNewDocAction, type DesktopHooks } from './hooks';
import { applyPrefs, railLeftCollapsed, railLeftWidth, railRightWidth } from './prefs';
import { checkShellPresence } from './presence';
import { setSaveAction } from './saveAction';
import { isLoopbackHost } from './serviceWorker';
import { shellFlags } from './shellFlags';
import { answer, fakeApi } from './testFakes';
import { theme } from './theme';

afterEach(() => shellFlags.reset());

describe('preferences', () => {
  test.each([
    [10, 180, 256], [1000, 450, 450], [300.6, 301, 301], [Number.NaN, 180, 256], [200, 200, 256],
  ])('width %d becomes %d left and %d right', (width, left, right) => {
    applyPrefs({ railLeftWidth: width, railRightWidth: width });
    expect([railLeftWidth.value, railRightWidth.value]).toEqual([left, right]);
  });

  test('absent members change nothing; present ones apply', () => {
    applyPrefs({ theme: 'dark', locale: 'fr', railLeftCollapsed: true });
    applyPrefs({});
    expect([theme.value, locale.value, railLeftCollapsed.value]).toEqual(['dark', 'fr', true]);
    applyPrefs({ locale: 'nl' });
  });
});

describe('hooks', () => {
  test('the five hooks reach their actions, and unknown themes and languages change nothing', async () => {
    const page = {} as DesktopHooks;
    const saved = vi.fn();
    const created = vi.fn();
    setSaveAction(saved);
    setNewDocAction(created);
    installDesktopHooks(page);
    page.desktopSaveRequest();
    page.desktopNewDoc();
    page.desktopOpenLibrary();
    expect([saved.mock.calls.length, created.mock.calls.length, libraryRequests.value]).toEqual([1, 1, 1]);
    page.desktopSetTheme('light');
    page.desktopSetLocale('en');
    page.desktopSetTheme('blue');
    page.desktopSetLocale('de');
    page.desktopSetLocale(7);
    expect([theme.value, locale.value]).toEqual(['light', 'en']);
    page.desktopSetLocale('nl');
    setSaveAction(undefined);
  });

  test('Help and About from the desktop menu open their screens', () => {
    const page = {} as DesktopHooks;
    installDesktopHooks(page);
    page.desktopOpenHelp();
    expect(openScreen.value).toBe('help');
    page.desktopOpenAbout();
    expect(openScreen.value).toBe('about');
    openScreen.value = undefined;
  });
});

describe('shell presence', () => {
  test.each([
    [{ ok: true, app: 'Corvana', version: '1.0.1' }, true],
    [{ ok: true, app: 'Other', version: '1.0.1' }, false],
  ])('a ping answering %j counts as present: %s', async (ping, present) => {
    shellFlags.setShellPresent(!present);
    const client = createHttpDesktopApi('http://shell', async () => new Response(JSON.stringify(ping)));
    expect(await checkShellPresence(client, '127.0.0.1')).toBe(present);
    expect(shellFlags.shellPresent).toBe(present);
  });

  test('a failed ping counts as no shell; pages off loopback never ask', async () => {
    shellFlags.setShellPresent(true);
    expect(await checkShellPresence(fakeApi(), 'localhost')).toBe(false);
    const api = fakeApi({ ping: answer({ ok: true as const, app: 'Corvana' as const, version: '1' }) });
    expect(await checkShellPresence(api, 'corvana.example')).toBe(false);
    expect(api.calls).toEqual([]);
  });

  test('reset unlocks data and forgets the shell', () => {
    shellFlags.setShellPresent(true);
    shellFlags.lockEditData();
    expect([shellFlags.shellPresent, shellFlags.editData]).toEqual([true, false]);
    shellFlags.reset();
    expect([shellFlags.shellPresent, shellFlags.editData]).toEqual([false, true]);
  });
});

test('embed state follows the address and hands preferences to its sink', () => {
  expect(createEmbedState('?embed=0').active).toBe(false);
  const embed = createEmbedState('?open=1&embed=1');
  expect(embed.active).toBe(true);
  embed.push({ theme: 'dark' });
  const sink = vi.fn();
  embed.sink = sink;
  embed.push({ theme: 'light' });
  expect(sink.mock.calls).toEqual([[{ theme: 'light' }]]);
});

test.each([
  ['localhost', true], ['app.localhost', true], ['127.0.0.1', true], ['127.8.9.10', true], ['[::1]', true],
  ['128.0.0.1', false], ['localhost.example', false], ['corvana.example', false],
])('host %s is loopback: %s', (host, want) => expect(isLoopbackHost(host)).toBe(want));
