import { afterEach, describe, expect, test } from 'vitest';
import { en } from './en';
import { fr } from './fr';
import { locale, type Language } from './locale';
import { nl } from './nl';
import { TRANSLATION_KEYS } from './testKeys';
import { translate } from './translate';

const dictionaries: [Language, Record<string, string>][] = [['nl', nl], ['fr', fr], ['en', en]];
const PLACEHOLDERS = ['n', 'name', 'field', 'dataset', 'level', 'names', 'max', 'reason', 'when', 'ratio', 'time', 'path'];
const placeholdersOf = (text: string) => [...text.matchAll(/\{(\w+)\}/g)].map(m => m[1]).sort();
const signature = (text: string) => placeholdersOf(text).join(',');

afterEach(() => {
  locale.value = 'nl';
});

describe.each(dictionaries)('the %s dictionary', (_, dictionary) => {
  test('holds exactly the 735 keys, in group order', () => {
    expect(TRANSLATION_KEYS).toHaveLength(735);
    expect(Object.keys(dictionary)).toEqual(TRANSLATION_KEYS);
  });

  test('has a text for every key and only known placeholders', () => {
    for (const [key, text] of Object.entries(dictionary)) {
      expect(text.trim(), key).not.toBe('');
      for (const name of placeholdersOf(text)) expect(PLACEHOLDERS, `${key}: {${name}}`).toContain(name);
    }
  });
});

test('every key has the same placeholders in the three languages', () => {
  const differing = TRANSLATION_KEYS.filter(key => signature(en[key]) !== signature(nl[key]) || signature(fr[key]) !== signature(nl[key]));
  expect(differing).toEqual([]);
});

test('French puts a narrow no-break space before : ; ? and ! that end a phrase', () => {
  const faulty = Object.entries(fr).filter(([, text]) => /[^\u202f][:;?!](\s|$)/.test(text)).map(([key]) => key);
  expect(faulty).toEqual([]);
});

describe('telling entries', () => {
  test.each([
    ['app.name', 'Corvana', 'Corvana', 'Corvana'],
    ['doc.untitled', 'Naamloos rapport', 'Untitled report', 'Rapport sans nom'],
    ['theme.light', 'Licht', 'Light', 'Clair'],
    ['theme.dark', 'Donker', 'Dark', 'Sombre'],
    ['theme.system', 'Systeem', 'System', 'Système'],
    ['group.label', 'Groep {level}', 'Group {level}', 'Groupe {level}'],
    ['feedback.bound', 'Veld gekoppeld: {dataset}.{field}', 'Field bound: {dataset}.{field}', 'Champ lié\u202f: {dataset}.{field}'],
    ['error.network', 'Netwerkfout — server onbereikbaar', 'Network error — server unreachable', 'Erreur réseau — serveur inaccessible'],
    ['locale.fr', 'Français', 'Français', 'Français'],
  ])('%s', (key, dutch, english, french) => {
    expect([nl[key], en[key], fr[key]]).toEqual([dutch, english, french]);
  });

  test('the current language decides which text translate gives', () => {
    const shown = (['nl', 'en', 'fr'] as const).map(language => {
      locale.value = language;
      return translate('group.label', { level: 2 });
    });
    expect(shown).toEqual(['Groep 2', 'Group 2', 'Groupe 2']);
  });
});
