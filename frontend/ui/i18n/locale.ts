// The language store: which of the three interface languages is current. Setting it remembers the choice in
// local storage under "cvn-locale" and mirrors it in the page's lang and data-locale attributes. Importing this
// module touches neither storage nor the page, so it also loads in Node and in the worker.

import { signal } from '@preact/signals';
import { dictionaryOf, loadDictionary } from './dictionaries';

/** The interface languages, in the order of the language picker. */
export const LANGUAGES = ['nl', 'fr', 'en'] as const;
export type Language = (typeof LANGUAGES)[number];

const STORAGE_KEY = 'cvn-locale';

/** The current language; components that read it re-render when it changes. */
export const locale = signal<Language>('nl');

export function isLanguage(value: unknown): value is Language {
  return typeof value === 'string' && (LANGUAGES as readonly string[]).includes(value);
}

/**
 * The language to start with: the remembered one when it is supported, else the first two letters of the
 * browser's language when those are supported, else Dutch. Both inputs default to what the browser offers.
 */
export function initialLocale(stored = readStoredLocale(), browserLanguage = readBrowserLanguage()): Language {
  if (isLanguage(stored)) return stored;
  const prefix = browserLanguage?.slice(0, 2).toLowerCase();
  return isLanguage(prefix) ? prefix : 'nl';
}

/** The language asked for last; a dictionary that arrives after a newer choice is not applied. */
let wanted: Language = 'nl';

/** Called once when the application starts: takes the start language, with its dictionary, without storing it. */
export async function startLocale(): Promise<Language> {
  wanted = initialLocale();
  // Dutch stands in when the start language's file cannot be fetched.
  const language = (await loadDictionary(wanted)) || !(await loadDictionary('nl')) ? wanted : 'nl';
  locale.value = language;
  writePageLanguage(language);
  return language;
}

/**
 * Switches the interface language; a value that is not one of the three languages changes nothing. The
 * choice is remembered at once; the screen switches as soon as the language's dictionary is in (at once
 * when it already is), so no text ever shows as its bare key.
 */
export function setLocale(language: string): void {
  if (!isLanguage(language)) return;
  wanted = language;
  try {
    globalThis.localStorage?.setItem(STORAGE_KEY, language);
  } catch {
    // Storage may be switched off or full; the choice then lasts for this page only.
  }
  if (dictionaryOf(language)) return applyLocale(language);
  void loadDictionary(language).then(ok => {
    if (ok && wanted === language) applyLocale(language);
  });
}

function applyLocale(language: Language): void {
  locale.value = language;
  writePageLanguage(language);
}

function readStoredLocale(): string | null {
  try {
    return globalThis.localStorage?.getItem(STORAGE_KEY) ?? null;
  } catch {
    return null;
  }
}

function readBrowserLanguage(): string | undefined {
  return typeof navigator === 'undefined' ? undefined : navigator.language;
}

// The entry page sets both lang and data-locale before the first paint; keeping both current means styles
// keyed on either never show a stale language.
function writePageLanguage(language: Language): void {
  if (typeof document === 'undefined') return;
  document.documentElement.lang = language;
  document.documentElement.dataset.locale = language;
}
