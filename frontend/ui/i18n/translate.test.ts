import { afterEach, describe, expect, test } from 'vitest';
import { locale, type Language } from './locale';
import { errorText, fillPlaceholders, translate, translateCount, translationOrNone } from './translate';

afterEach(() => {
  locale.value = 'nl';
});

describe('translate', () => {
  test('a key that no dictionary holds is its own text', () => {
    expect(translate('toolbar.doesNotExist')).toBe('toolbar.doesNotExist');
  });

  test('fills placeholders in the current language', () => {
    locale.value = 'en';
    expect(translate('feedback.datasetRemovedInUse', { n: 3 })).toBe('Dataset deleted — 3 reference(s) cleaned up');
    expect(translate('feedback.bound', { dataset: 'Orders', field: 'qty' })).toBe('Field bound: Orders.qty');
  });

  test('leaves placeholders without a value as they are and ignores values without a placeholder', () => {
    expect(translate('group.label')).toBe('Groep {level}');
    expect(translate('group.label', { n: 1 })).toBe('Groep {level}');
  });
});

describe('translateCount', () => {
  test.each<[Language, number, string]>([
    ['nl', 1, '1 rij'],
    ['nl', 0, '0 rijen'],
    ['en', 1, '1 row'],
    ['en', 2, '2 rows'],
    ['fr', 0, '0 ligne'],
    ['fr', 2, '2 lignes'],
  ])('%s %d', (language, n, want) => {
    locale.value = language;
    expect(translateCount('data.datasetRows', n)).toBe(want);
  });
});

describe('fillPlaceholders', () => {
  test.each<[string, Record<string, string | number>, string]>([
    ['{n} van {n}', { n: 2 }, '2 van 2'],
    ['{n}', { n: 0.1 + 0.2 }, '0.30000000000000004'],
    ['{n}', { n: 2.5 }, '2.5'],
    ['{name} kost {n}', { name: '$& $1', n: 4 }, '$& $1 kost 4'],
    ['{a}{b}', { a: '{b}', b: 'x' }, 'xx'],
  ])('%s with %j', (text, values, want) => expect(fillPlaceholders(text, values)).toBe(want));
});

describe('translationOrNone and errorText', () => {
  test('no fallback: an unknown key, also one named like an object member, gives nothing', () => {
    expect(translationOrNone('nope')).toBeUndefined();
    expect(translationOrNone('constructor')).toBeUndefined();
    expect(translationOrNone('toString')).toBeUndefined();
  });

  test('an error code shows its translation, or the code itself when there is none', () => {
    locale.value = 'fr';
    expect(errorText('network')).toBe('Erreur réseau — serveur inaccessible');
    expect(errorText('too-large')).toBe('Le conteneur contient trop de données (limite de sécurité dépassée)');
    expect(errorText('no-such-code')).toBe('no-such-code');
  });
});
