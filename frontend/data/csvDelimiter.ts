// The delimiter of a CSV text: the one asked for, or the one of ",", ";" and tab that occurs most often
// outside double quotes on the first line (the earlier one on a tie, "," when none occurs).

import type { CsvSource } from '../model';
import { dataError, type DataError } from './errors';

export type CsvDelimiter = CsvSource['delimiter'];
const CANDIDATES: readonly CsvDelimiter[] = [',', ';', '\t'];

export function isCsvDelimiter(text: string): text is CsvDelimiter {
  return (CANDIDATES as readonly string[]).includes(text);
}

function countOutsideQuotes(line: string, delimiter: string): number {
  let count = 0;
  let quoted = false;
  for (const char of line) {
    if (char === '"') quoted = !quoted;
    else if (char === delimiter && !quoted) count++;
  }
  return count;
}

export function detectDelimiter(firstLine: string): CsvDelimiter {
  let best: CsvDelimiter = ',';
  let bestCount = 0;
  for (const candidate of CANDIDATES) {
    const count = countOutsideQuotes(firstLine, candidate);
    if (count > bestCount) [best, bestCount] = [candidate, count];
  }
  return best;
}

export function checkDelimiter(delimiter: string): CsvDelimiter | DataError {
  return isCsvDelimiter(delimiter) ? delimiter : dataError('invalid-config', `onbekende delimiter '${delimiter}'`);
}
