import { describe, expect, test } from 'vitest';
import { evaluate } from './evaluate';
import { NUMBER_LOCALES } from './localNumber';

const show = (src: string, reportLocale?: string) => evaluate(src, reportLocale ? { reportLocale } : {});

describe('formatNumber in a locale', () => {
  test.each([
    ["formatNumber(2514720, 2, 'nl-NL')", undefined, '2.514.720,00'],
    ["formatNumber(1234.5, 2, 'en-GB')", undefined, '1,234.50'],
    ["formatNumber(1234.5, 2, 'fr-FR')", undefined, '1\u202f234,50'],
    ["formatNumber(-1234567.891, 1, 'nl-NL')", undefined, '-1.234.567,9'],
    ["formatNumber(999, 0, 'nl-NL')", undefined, '999'],
    ["formatNumber(0.5, 2, 'nl-NL')", undefined, '0,50'],
    ["formatNumber(1000000000000000000000, 0, 'nl-NL')", undefined, '1e+21'],
    ["formatNumber(2514720, 2, 'report')", 'nl-NL', '2.514.720,00'],
    ["formatNumber(2514720, 2, 'report')", 'fr-FR', '2\u202f514\u202f720,00'],
    ["formatNumber(2514720, 2, 'report')", undefined, '2514720.00'],
    ["formatNumber(1, 0, 'de-DE')", undefined, '#VALUE?'],
    ["formatNumber(1, 0, 'report')", 'xx', '#VALUE?'],
    ['formatNumber(1, 0, true)', undefined, '#VALUE?'],
  ])('%s with report locale %s is %j', (src, reportLocale, want) => {
    const value = show(src, reportLocale);
    expect(typeof value === 'string' ? value : value && typeof value === 'object' ? value.text : value).toBe(want);
  });

  test.each(NUMBER_LOCALES)('%s writes what Intl.NumberFormat writes for numbers without rounding ties', (locale) => {
    const intl = new Intl.NumberFormat(locale, { minimumFractionDigits: 2, maximumFractionDigits: 2 });
    for (const n of [0, 7.25, -12.5, 999.99, 1000, 123456.78, -9876543.21, 2514720]) {
      expect(show(`formatNumber(${n}, 2, '${locale}')`)).toBe(intl.format(n).replace('\u2212', '-'));
    }
  });
});
