// Code 128 (ISO/IEC 15417), code sets B and C only: an even run of four or more digits goes in set C,
// anything else in set B. No switching between sets, no set A, no function characters.

import { invalidValue } from './failure';
import { rowFromRuns } from './symbolRow';
import type { EncodingResult } from './types';

// value: bar, space, bar, space, bar, space widths in modules (bar first, 11 modules per symbol)
const PATTERNS = [
  '212222', '222122', '222221', '121223', '121322', '131222', '122213', '122312', '132212', '221213', // 0-9
  '221312', '231212', '112232', '122132', '122231', '113222', '123122', '123221', '223211', '221132', // 10-19
  '221231', '213212', '223112', '312131', '311222', '321122', '321221', '312212', '322112', '322211', // 20-29
  '212123', '212321', '232121', '111323', '131123', '131321', '112313', '132113', '132311', '211313', // 30-39
  '231113', '231311', '112133', '112331', '132131', '113123', '113321', '133121', '313121', '211331', // 40-49
  '231131', '213113', '213311', '213131', '311123', '311321', '331121', '312113', '312311', '332111', // 50-59
  '314111', '221411', '431111', '111224', '111422', '121124', '121421', '141122', '141221', '112214', // 60-69
  '112412', '122114', '122411', '142112', '142211', '241211', '221114', '413111', '241112', '134111', // 70-79
  '111242', '121142', '121241', '114212', '124112', '124211', '411212', '421112', '421211', '212141', // 80-89
  '214121', '412121', '111143', '111341', '131141', '114113', '114311', '411113', '411311', '113141', // 90-99
  '114131', '311141', '411131', '211412', '211214', '211232', // 100-105 (103-105: start A, B, C)
];
// The stop symbol has seven elements, 13 modules, and ends in a bar.
const STOP_PATTERN = '2331112';

const START_B = 104;
const START_C = 105;

/** The symbol values from start to check value (without the stop), or null when the text has no encoding. */
export function code128Values(text: string): number[] | null {
  const useSetC = /^[0-9]+$/.test(text) && text.length >= 4 && text.length % 2 === 0;
  const values = useSetC ? [START_C] : [START_B];
  if (useSetC) {
    for (let i = 0; i < text.length; i += 2) values.push(Number(text.slice(i, i + 2)));
  } else {
    for (const char of text) {
      const code = char.codePointAt(0)!;
      if (code < 32 || code > 126) return null;
      values.push(code - 32);
    }
  }
  const weighted = values.reduce((sum, value, position) => sum + value * Math.max(position, 1), 0);
  values.push(weighted % 103);
  return values;
}

export function encodeCode128(text: string): EncodingResult {
  const values = code128Values(text);
  if (values === null) return invalidValue('code128: alleen afdrukbare ASCII-tekens (32 tot 126)');
  const patterns = [...values.map((value) => PATTERNS[value]!), STOP_PATTERN];
  return rowFromRuns(patterns.flatMap((pattern) => Array.from(pattern, Number)));
}
