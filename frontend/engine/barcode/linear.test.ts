// The linear symbologies: which symbol values and module widths a text gives, and which texts fail.

import { describe, expect, test } from 'vitest';
import { code128Values } from './code128';
import { encodeBarcode } from './encodeBarcode';
import { ean13CheckDigit } from './ean13';

const width = (symbology: 'code128' | 'ean13' | 'code39', text: string) => {
  const result = encodeBarcode(symbology, text);
  return result.ok ? result.value.cols : 'fails';
};

const bits = (text: string) => {
  const result = encodeBarcode('ean13', text);
  return result.ok ? Array.from(result.value.cells).join('') : 'fails';
};

describe('code 128', () => {
  test.each([
    ['1234', [105, 12, 34, 82]], // set C: (105 + 12 + 2 × 34) mod 103
    ['123', [104, 17, 18, 19, 8]], // odd digit count: set B; (104 + 17 + 2 × 18 + 3 × 19) mod 103
    ['12345', [104, 17, 18, 19, 20, 21, 90]],
    ['12', [104, 17, 18, 54]], // fewer than four digits: set B
    ['A b', [104, 33, 0, 66, 26]],
  ])('%s gives values %j', (text, values) => expect(code128Values(text)).toEqual(values));

  test.each([
    ['INV-2025-0042', 178], // start, 13 data values, check: 15 × 11 + 13-module stop
    ['1234', 4 * 11 + 13],
    ['~', 3 * 11 + 13],
    ['é', 'fails'],
    ['a\tb', 'fails'],
    ['\u007f', 'fails'],
    ['', 'fails'],
  ] as const)('%j is %s modules wide', (text, cols) => expect(width('code128', text)).toBe(cols));

  test('starts with a bar, ends with the stop bar, one row', () => {
    const result = encodeBarcode('code128', 'X');
    if (!result.ok) throw new Error(result.error.message);
    const { cells, rows } = result.value;
    expect(rows).toBe(1);
    expect(Array.from(cells.slice(0, 11)).join('')).toBe('11010010000'); // start B: 2 1 1 2 1 4
    expect(Array.from(cells.slice(-13)).join('')).toBe('1100011101011'); // stop: 2 3 3 1 1 1 2
  });
});

describe('ean-13', () => {
  test.each([
    ['590123412345', 7],
    ['400638133393', 1],
    ['000000000000', 0],
  ])('check digit of %s is %i', (first12, check) => expect(ean13CheckDigit(first12)).toBe(check));

  test.each([
    ['590123412345', 95],
    ['5901234123457', 95],
    ['5901234123458', 'fails'],
    ['12345', 'fails'],
    ['59012341234a', 'fails'],
    ['59012341234578', 'fails'],
    [' 590123412345', 'fails'],
  ] as const)('%j is %s modules wide', (text, cols) => expect(width('ean13', text)).toBe(cols));

  test('guards, parity by the first digit, right-hand set', () => {
    // 4 chooses A B A A B B for digits 2 to 7; digit 2 is 0 in set A (0001101), digit 3 is 0 in set B (0100111)
    const drawn = bits('400000000000');
    expect(drawn.slice(0, 3)).toBe('101');
    expect(drawn.slice(3, 17)).toBe('0001101' + '0100111');
    expect(drawn.slice(45, 50)).toBe('01010');
    expect(drawn.slice(50, 57)).toBe('1110010'); // 0 in set C
    expect(drawn.slice(-3)).toBe('101');
  });
});

describe('code 39', () => {
  test.each([
    ['ab-1', 'A'], // lower case is drawn as upper case: same symbol as "AB-1"
    ['0123456789', 'A'],
    ['A*B', 'fails'],
    ['a_b', 'fails'],
    ['ß', 'fails'], // upper-cases to two characters
    ['é', 'fails'],
  ])('%j', (text, outcome) => {
    const result = encodeBarcode('code39', text);
    expect(result.ok ? 'A' : 'fails').toBe(outcome);
  });

  test('lower case and upper case draw the same symbol', () => {
    expect(encodeBarcode('code39', 'ab-1')).toEqual(encodeBarcode('code39', 'AB-1'));
  });

  test.each([1, 2, 7, 43])('%i characters are (n + 2) × 15 + (n + 1) modules wide', (n) => {
    expect(width('code39', 'X'.repeat(n))).toBe((n + 2) * 15 + (n + 1));
  });
});
