// Looking up interface texts in the current language. A key no dictionary holds shows as the key itself, so
// a missing text is visible rather than blank; error codes fall back to the code.

import { dictionaryOf } from './dictionaries';
import { locale } from './locale';

export type PlaceholderValues = Record<string, string | number>;

/** The text of `key` in the current language with its placeholders filled; the key itself when there is none. */
export function translate(key: string, values?: PlaceholderValues): string {
  const text = translationOrNone(key) ?? key;
  return values ? fillPlaceholders(text, values) : text;
}

/**
 * The count form of `key`: its ".one" or ".many" text with {n} filled, chosen the way the current language
 * counts (French treats 0 as singular, Dutch and English do not).
 */
export function translateCount(key: string, n: number): string {
  const form = new Intl.PluralRules(locale.value).select(n) === 'one' ? 'one' : 'many';
  return translate(`${key}.${form}`, { n });
}

/** "label: value" with the colon as the current language sets it: French puts a narrow no-break space before it. */
export function labelled(label: string, value: string | number): string {
  return `${label}${locale.value === 'fr' ? '\u202f:' : ':'} ${value}`;
}

/** The text of `key` in the current language, or undefined; no fallback of any kind. */
export function translationOrNone(key: string): string | undefined {
  // The language switches only once its dictionary is in; before the first one there is nothing to show.
  const dictionary = dictionaryOf(locale.value);
  if (!dictionary) return undefined;
  return Object.hasOwn(dictionary, key) ? dictionary[key] : undefined;
}

/** The message for an error code: the translation of "error." + code, else the code itself. */
export function errorText(code: string): string {
  return translationOrNone('error.' + code) ?? code;
}

/**
 * Replaces every "{name}" by its value, name by name in the order given. Numbers print in their shortest
 * form; placeholders without a value keep their braces.
 */
export function fillPlaceholders(text: string, values: PlaceholderValues): string {
  let filled = text;
  // split/join rather than replace: a value holding "$&" or "$1" must come through as typed.
  for (const [name, value] of Object.entries(values)) filled = filled.split(`{${name}}`).join(String(value));
  return filled;
}
