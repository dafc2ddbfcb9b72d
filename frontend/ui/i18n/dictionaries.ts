// The three dictionaries. Dutch, the fallback language, comes with the application; English and French
// load on first use, so the main bundle carries one dictionary instead of three.

import type { Language } from './locale';
import { nl } from './nl';

export type Dictionary = Readonly<Record<string, string>>;

const loaded: Partial<Record<Language, Dictionary>> = { nl };

const loaders: Record<Exclude<Language, 'nl'>, () => Promise<Dictionary>> = {
  en: () => import('./en').then(module => module.en),
  fr: () => import('./fr').then(module => module.fr),
};

/** The dictionary of `language` once it has loaded. */
export const dictionaryOf = (language: Language): Dictionary | undefined => loaded[language];

/** Loads the dictionary of `language`; false when its file could not be fetched. */
export async function loadDictionary(language: Language): Promise<boolean> {
  if (loaded[language]) return true;
  try {
    loaded[language] = await loaders[language as Exclude<Language, 'nl'>]();
    return true;
  } catch {
    return false;
  }
}
