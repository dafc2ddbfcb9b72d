// The engine's messages in its current language: an error code is shown as the dictionaries'
// "error.<code>" text, with the module's own detail after it where there is one (it names the file,
// the line or the member that failed), exactly the failure the designer would show.

import type { ChartTexts } from '../engine/chart/types';
import type { ErrorInfo } from '../model';
import { en } from '../ui/i18n/en';
import { fr } from '../ui/i18n/fr';
import { nl } from '../ui/i18n/nl';
import { fillPlaceholders, type PlaceholderValues } from '../ui/i18n/translate';

const DICTIONARIES = { nl, en, fr };
type Language = keyof typeof DICTIONARIES;

// The few texts only this host shows, in the dictionaries' manner.
const OWN: Record<Language, Record<string, string>> = {
  nl: { 'headless.lineColumn': 'regel {line}, kolom {column}', 'error.timeout': 'Het rapport liep langer dan de tijdslimiet en is gestopt' },
  en: { 'headless.lineColumn': 'line {line}, column {column}', 'error.timeout': 'The report ran longer than the time limit and was stopped' },
  fr: { 'headless.lineColumn': 'ligne {line}, colonne {column}', 'error.timeout': 'Le rapport a dépassé la limite de temps et a été arrêté' },
};

let language: Language = 'nl';

/** Switches the language of later messages; anything but "nl", "en" or "fr" keeps the current one. */
export function setLanguage(wanted: string): Language {
  if (Object.hasOwn(DICTIONARIES, wanted)) language = wanted as Language;
  return language;
}

/** The text of `key` in the current language, else the key itself. */
export function text(key: string, values?: PlaceholderValues): string {
  const found = DICTIONARIES[language][key] ?? OWN[language][key] ?? key;
  return values ? fillPlaceholders(found, values) : found;
}

/** A failure as the caller receives it: the code kept, the message translated and detailed. */
export function translated(error: ErrorInfo): ErrorInfo {
  const key = `error.${error.code}`;
  const title = DICTIONARIES[language][key] ?? OWN[language][key];
  if (title === undefined) return { code: error.code, message: error.message || error.code };
  return { code: error.code, message: error.message ? `${title}: ${error.message}` : title };
}

/** The words charts write themselves ("no data", "other"), in the current language. */
export const chartTexts = (): ChartTexts => ({ noData: text('chart.noData'), other: text('chart.other') });
