// The three dictionaries, each loaded on first use: the application carries none of them, and a page
// fetches the one of its language before its first frame.

import type { Language } from './locale';

export type Dictionary = Readonly<Record<string, string>>;

const loaded: Partial<Record<Language, Dictionary>> = {};

const loaders: Record<Language, () => Promise<Dictionary>> = {
  nl: () => import('./nl').then(module => module.nl),
  en: () => import('./en').then(module => module.en),
  fr: () => import('./fr').then(module => module.fr),
};

/** The dictionary of `language` once it has loaded. */
export const dictionaryOf = (language: Language): Dictionary | undefined => loaded[language];

/** Loads the dictionary of `language`; false when its file could not be fetched. */
export async function loadDictionary(language: Language): Promise<boolean> {
  if (loaded[language]) return true;
  try {
    loaded[language] = await loaders[language]();
    return true;
  } catch {
    return false;
  }
}
