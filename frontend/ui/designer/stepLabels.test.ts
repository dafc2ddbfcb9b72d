import { afterEach, describe, expect, test } from 'vitest';
import { locale } from '../i18n/locale';
import { stepLabelNow } from './stepLabels';

afterEach(() => {
  locale.value = 'nl';
});

describe('undo step labels after a language switch', () => {
  test.each([
    ['Element verplaatsen', 'fr', 'Déplacer l’élément'],
    ['Move element', 'nl', 'Element verplaatsen'],
    ['Déplacer l’élément', 'en', 'Move element'],
    ['Facturen 2026', 'en', 'Facturen 2026'],
  ])('%s in %s', (label, language, want) => {
    locale.value = language as 'nl' | 'fr' | 'en';
    expect(stepLabelNow(label)).toBe(want);
  });
});
