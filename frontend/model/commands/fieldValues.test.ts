import { describe, expect, test } from 'vitest';
import type { Row } from '../types';
import { convertedColumn, convertedValue, detectNumberFormat, readNumber, type NumberFormat } from './fieldValues';

describe('reading numbers in a format', () => {
  test.each([
    ['549,0', '1234,5', 549], ['1.234,50', '1.234,5', 1234.5], ['1234,5', '1.234,5', 1234.5], ['-2.514.720,00', '1.234,5', -2514720],
    ['1 234,5', '1 234,5', 1234.5], ['1\u202f234', '1 234,5', 1234], ['1,234.5', '1,234.5', 1234.5], ['12.5', '1234.5', 12.5],
    ['1.234', '1.234,5', 1234], ['1.234', '1234.5', 1.234],
    ['1,5', '1234.5', undefined], ['12.34,5', '1.234,5', undefined], ['1.234.5', '1,234.5', undefined], ['', '1234,5', undefined],
    ['1,2,3', '1234,5', undefined], ['€ 5', '1234.5', undefined],
  ] as const)('%j in %s reads %j', (text, format, want) => expect(readNumber(text, format)).toBe(want));
});

describe('detecting the number format of a column or file', () => {
  test.each<[string, (string | null)[], string | undefined, NumberFormat]>([
    ['decimal commas', ['549,0', '12,75', '3'], ',', '1234,5'],
    ['decimal commas with grouping points', ['1.234,50', '549,0'], ',', '1.234,5'],
    ['grouping spaces', ['1 234,50', '2,5'], undefined, '1 234,5'],
    ['decimal points', ['2.5', '10'], ';', '1234.5'],
    ['grouping commas', ['1,234.50', '7.25'], undefined, '1,234.5'],
    ['only integers in a comma file', ['1', '2'], ',', '1234.5'],
    ['only integers in a semicolon file', ['1', '2'], ';', '1234,5'],
    ['three decimals after a point in a semicolon file are grouping', ['1.234', '5.000'], ';', '1.234,5'],
    ['three decimals after a point in a comma file stay decimals', ['1.234'], ',', '1234.5'],
    ['more unambiguous commas than points win', ['1,5', '2,25', '3.5'], ',', '1234,5'],
    ['dates, words and nulls decide nothing', ['2025-01-10', 'Noord', null, '1,5'], undefined, '1234,5'],
  ])('%s', (_, values, delimiter, want) => expect(detectNumberFormat(values, delimiter)).toBe(want));
});

describe('converting to a type', () => {
  test.each([
    ['549,0', 'number', '1234,5', 549], ['12.5', 'number', '1234,5', 12.5], [true, 'number', '1234.5', 1], ['x', 'number', '1234.5', undefined],
    [3.5, 'string', '1234.5', '3.5'], [false, 'string', '1234.5', 'false'],
    ['Ja', 'boolean', '1234.5', true], ['onwaar', 'boolean', '1234.5', false], [0, 'boolean', '1234.5', false], ['maybe', 'boolean', '1234.5', undefined],
    ['2025-01-10', 'date', '1234.5', '2025-01-10'], ['31-12-2025', 'date', '1234.5', '2025-12-31'], ['1/2/2025', 'date', '1234.5', '2025-02-01'],
    ['31-02-2025', 'date', '1234.5', undefined], [20250110, 'date', '1234.5', undefined],
    ['', 'number', '1234.5', null], [null, 'date', '1234.5', null],
  ] as const)('%j to %s (%s) is %j', (value, type, format, want) => expect(convertedValue(value, type, format)).toBe(want));

  test('a column keeps other members and unchanged rows, and counts what became null', () => {
    const rows: Row[] = [{ p: '549,0', k: 'a' }, { p: 'gratis', k: 'b' }, { p: null, k: 'c' }, { k: 'd' }];
    const { rows: out, lost } = convertedColumn(rows, 'p', 'number', '1234,5');
    expect(out).toEqual([{ p: 549, k: 'a' }, { p: null, k: 'b' }, { p: null, k: 'c' }, { k: 'd' }]);
    expect(lost).toBe(1);
    expect(out[2]).toBe(rows[2]);
  });
});
