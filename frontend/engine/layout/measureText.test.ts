// Text widths by character class, family and weight.

import { describe, expect, test } from 'vitest';
import type { FontFamily } from '../../model/types';
import { measureText } from './measureText';

const font = (family: FontFamily, size = 10, bold = false) => ({ family, size, bold });

describe('measureText', () => {
  test.each([
    ['WI', font('Arial'), 14.45], // capital I is in the normal class
    ['WI', font('Arial', 10, true), 15.606],
    ['WI', font('Times New Roman'), 13.89],
    ['WI', font('Times New Roman', 10, true), 14.7234],
    ['WI', font('Courier New', 10, true), 12],
    ['', font('Arial'), 0],
    [' ', font('Arial'), 2.78],
    [' ', font('Times New Roman'), 2.5],
    ['ilj.,;:!|\'`', font('Arial'), 11 * 2.22],
    ['ftr()[]-"/', font('Arial'), 10 * 2.96],
    ['ftr()[]-"/', font('Times New Roman'), 10 * 2.8],
    ['mwMW@', font('Arial'), 5 * 8.89],
    ['AZ', font('Arial'), 2 * 6.67],
    ['09éÉßЖ\t', font('Arial'), 7 * 5.56], // digits, accented and non-Latin letters, tab: normal
    ['09é', font('Times New Roman'), 3 * 5],
    ['😀', font('Arial'), 5.56], // one code point, one character
    ['Ab', font('Arial', 24), 24 * (0.667 + 0.556)],
  ])('%j in %o is %f', (text, f, want) => expect(measureText(text, f)).toBeCloseTo(want, 9));
});
