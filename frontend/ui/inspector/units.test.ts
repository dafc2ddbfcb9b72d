import { describe, expect, test } from 'vitest';
import { formatNumber, parseTypedNumber, pixelsToUnit, unitToPixels } from './units';

describe('lengths in the page unit', () => {
  test.each([
    // px, unit, shown
    [37.8, 'mm', 10], [793.7, 'mm', 210], [12.345, 'px', 12.35], [0, 'mm', 0], [-18.9, 'mm', -5],
  ] as const)('%f px shows as %s %f', (px, unit, shown) => expect(pixelsToUnit(px, unit)).toBe(shown));

  test.each([
    [10, 'mm', 37.8], [210, 'mm', 793.7], [12.345, 'px', 12.35], [-5, 'mm', -18.9],
  ] as const)('%f %s is stored as %f px', (typed, unit, px) => expect(unitToPixels(typed, unit)).toBe(px));

  test('a typed millimetre value shows again as typed', () => {
    for (const mm of [0.5, 1, 3.3, 10, 12.75, 99.99, 297]) expect(pixelsToUnit(unitToPixels(mm, 'mm'), 'mm')).toBe(mm);
  });
});

describe('typed numbers', () => {
  test.each([
    ['12', 12], [' -3.5 ', -3.5], ['3,25', 3.25], ['.5', 0.5], ['+7', 7], ['10.', 10],
    ['', undefined], ['abc', undefined], ['1e5', undefined], ['1.2.3', undefined], ['1,2,3', undefined], ['Infinity', undefined], ['-', undefined],
  ])('%j reads as %j', (text, value) => expect(parseTypedNumber(text)).toBe(value));

  test.each([[12.5, 'nl', '12,5'], [12.5, 'en', '12.5'], [3.14159, 'fr', '3,14'], [40, 'nl', '40']] as const)(
    '%f in %s shows as %s', (value, language, text) => expect(formatNumber(value, language)).toBe(text));
});
