import { afterEach, describe, expect, test, vi } from 'vitest';
import { initialLocale, locale, setLocale, startLocale } from './locale';

afterEach(() => {
  vi.unstubAllGlobals();
  locale.value = 'nl';
});

/** A page stand-in: local storage over a map (optionally broken) and a root element with a lang attribute. */
function stubPage(stored: Record<string, string> = {}, broken = false) {
  const items = new Map(Object.entries(stored));
  const fail = () => {
    throw new Error('storage disabled');
  };
  vi.stubGlobal('localStorage', {
    getItem: broken ? fail : (key: string) => items.get(key) ?? null,
    setItem: broken ? fail : (key: string, value: string) => void items.set(key, value),
  });
  const root = { lang: 'nl', dataset: { locale: 'nl' } };
  vi.stubGlobal('document', { documentElement: root });
  return { items, root };
}

describe('initialLocale', () => {
  test.each<[string | null, string | undefined, string]>([
    ['fr', 'en-US', 'fr'],
    ['en', undefined, 'en'],
    ['de', 'de-DE', 'nl'],
    [null, 'fr-BE', 'fr'],
    [null, 'en', 'en'],
    ['', 'EN-gb', 'en'],
    ['EN', 'pt-BR', 'nl'],
    [null, '', 'nl'],
    [null, undefined, 'nl'],
  ])('stored %j, browser %j: %s', (stored, browser, want) => expect(initialLocale(stored, browser)).toBe(want));

  test('reads local storage and the browser language, and survives storage that cannot be read', () => {
    vi.stubGlobal('navigator', { language: 'fr-FR' });
    stubPage({ 'cvn-locale': 'en' });
    expect(initialLocale()).toBe('en');
    stubPage({}, true);
    expect(initialLocale()).toBe('fr');
  });
});

describe('setLocale', () => {
  test('switches the language, remembers it and sets the page language', () => {
    const { items, root } = stubPage();
    setLocale('fr');
    expect([locale.value, items.get('cvn-locale'), root.lang, root.dataset.locale]).toEqual(['fr', 'fr', 'fr', 'fr']);
  });

  test('ignores a language outside the three', () => {
    const { items, root } = stubPage({ 'cvn-locale': 'en' });
    locale.value = 'en';
    setLocale('de');
    expect([locale.value, items.get('cvn-locale'), root.lang]).toEqual(['en', 'en', 'nl']);
  });

  test('still switches when storage refuses to write', () => {
    const { root } = stubPage({}, true);
    setLocale('en');
    expect([locale.value, root.lang]).toEqual(['en', 'en']);
  });

  test('works without storage or page, as in Node', () => {
    setLocale('fr');
    expect(locale.value).toBe('fr');
  });
});

test('at start a French browser with nothing stored switches to French without storing it', async () => {
  vi.stubGlobal('navigator', { language: 'fr-CA' });
  const { items, root } = stubPage();
  expect(await startLocale()).toBe('fr');
  expect([locale.value, root.lang, items.has('cvn-locale')]).toEqual(['fr', 'fr', false]);
});

test('a language switches once its dictionary is in, and only the latest choice is applied', async () => {
  // A fresh module graph: no dictionary is loaded there yet.
  vi.resetModules();
  const fresh = await import('./locale');
  const { translate } = await import('./translate');
  fresh.setLocale('en');
  expect(fresh.locale.value).toBe('nl');
  fresh.setLocale('fr');
  await vi.waitFor(() => expect(fresh.locale.value).toBe('fr'));
  await new Promise(wake => setTimeout(wake, 20));
  expect([fresh.locale.value, translate('toolbar.save')]).toEqual(['fr', 'Enregistrer']);
});
