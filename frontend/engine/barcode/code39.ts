// Code 39 (ISO/IEC 16388): the 43 characters of the standard between "*" start and stop characters,
// narrow elements 1 module, wide ones 3, one narrow gap between characters. No check character and no
// full-ASCII extension; lower case is drawn as upper case.

import { invalidValue } from './failure';
import { rowFromRuns } from './symbolRow';
import type { EncodingResult } from './types';

// character: nine elements bar, space, bar, … bar; 1 wide, 0 narrow (three wide in each)
const PATTERNS: Record<string, string> = {
  '0': '000110100', '1': '100100001', '2': '001100001', '3': '101100000', '4': '000110001',
  '5': '100110000', '6': '001110000', '7': '000100101', '8': '100100100', '9': '001100100',
  'A': '100001001', 'B': '001001001', 'C': '101001000', 'D': '000011001', 'E': '100011000',
  'F': '001011000', 'G': '000001101', 'H': '100001100', 'I': '001001100', 'J': '000011100',
  'K': '100000011', 'L': '001000011', 'M': '101000010', 'N': '000010011', 'O': '100010010',
  'P': '001010010', 'Q': '000000111', 'R': '100000110', 'S': '001000110', 'T': '000010110',
  'U': '110000001', 'V': '011000001', 'W': '111000000', 'X': '010010001', 'Y': '110010000',
  'Z': '011010000', '-': '010000101', '.': '110000100', ' ': '011000100', '$': '010101000',
  '/': '010100010', '+': '010001010', '%': '000101010', '*': '010010100',
};

const NARROW = 1;
const WIDE = 3;

export function encodeCode39(text: string): EncodingResult {
  if (text.includes('*')) return invalidValue('code39: "*" is het start- en stopteken');
  // Each character is upper-cased on its own: "ß" becomes "SS", which is not one character of the set.
  const chars = ['*', ...Array.from(text, (char) => char.toUpperCase()), '*'];
  if (!chars.every((char) => Object.hasOwn(PATTERNS, char))) {
    return invalidValue('code39: alleen cijfers, hoofdletters, spatie en - . $ / + %');
  }
  // Nine elements per character, bar first and last, then one light gap: the runs keep alternating.
  const runs: number[] = [];
  chars.forEach((char, index) => {
    if (index > 0) runs.push(NARROW);
    for (const element of PATTERNS[char]!) runs.push(element === '1' ? WIDE : NARROW);
  });
  return rowFromRuns(runs);
}
