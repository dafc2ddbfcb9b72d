// EAN-13 (ISO/IEC 15420): twelve digits and a check digit in 95 modules. The first digit is not drawn
// as bars of its own; it chooses the parity sets of digits 2 to 7.

import { invalidValue } from './failure';
import { rowFromBits } from './symbolRow';
import type { EncodingResult } from './types';

// digit: set A (odd parity, left half), set B (even parity, left half), set C (right half)
const DIGIT_SETS = [
  ['0001101', '0100111', '1110010'], // 0
  ['0011001', '0110011', '1100110'], // 1
  ['0010011', '0011011', '1101100'], // 2
  ['0111101', '0100001', '1000010'], // 3
  ['0100011', '0011101', '1011100'], // 4
  ['0110001', '0111001', '1001110'], // 5
  ['0101111', '0000101', '1010000'], // 6
  ['0111011', '0010001', '1000100'], // 7
  ['0110111', '0001001', '1001000'], // 8
  ['0001011', '0010111', '1110100'], // 9
];

// first digit: sets of digits 2 to 7
const PARITY = [
  'AAAAAA', // 0
  'AABABB', // 1
  'AABBAB', // 2
  'AABBBA', // 3
  'ABAABB', // 4
  'ABBAAB', // 5
  'ABBBAA', // 6
  'ABABAB', // 7
  'ABABBA', // 8
  'ABBABA', // 9
];

/** The check digit of the first 12 digits, weighted 1, 3, 1, 3, … from the left. */
export function ean13CheckDigit(first12: string): number {
  let sum = 0;
  for (let i = 0; i < 12; i++) sum += Number(first12[i]) * (i % 2 === 0 ? 1 : 3);
  return (10 - (sum % 10)) % 10;
}

export function encodeEan13(text: string): EncodingResult {
  if (!/^[0-9]{12,13}$/.test(text)) return invalidValue('ean13: 12 of 13 cijfers verwacht');
  const check = ean13CheckDigit(text);
  if (text.length === 13 && Number(text[12]) !== check) return invalidValue('ean13: onjuist controlecijfer');
  const digits = Array.from(text.slice(0, 12) + check, Number);
  const parity = PARITY[digits[0]!]!;
  const left = digits.slice(1, 7).map((digit, i) => DIGIT_SETS[digit]![parity[i] === 'A' ? 0 : 1]);
  const right = digits.slice(7).map((digit) => DIGIT_SETS[digit]![2]);
  return rowFromBits(['101', ...left, '01010', ...right, '101'].join(''));
}
