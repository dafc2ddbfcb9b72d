// Builds the one-row matrix of a linear symbol from runs of bars and spaces, so each symbology only
// has to say which widths it draws.

import { ok } from '../../model/result';
import type { EncodingResult } from './types';

/** Runs alternate dark and light, starting with dark; each width is in modules. */
export function rowFromRuns(runs: readonly number[]): EncodingResult {
  const cols = runs.reduce((sum, width) => sum + width, 0);
  const cells = new Uint8Array(cols);
  let at = 0;
  runs.forEach((width, index) => {
    if (index % 2 === 0) cells.fill(1, at, at + width);
    at += width;
  });
  return ok({ cols, rows: 1, cells });
}

/** A string of "1" (dark) and "0" (light) modules as one row. */
export function rowFromBits(bits: string): EncodingResult {
  const cells = Uint8Array.from(bits, (bit) => (bit === '1' ? 1 : 0));
  return ok({ cols: cells.length, rows: 1, cells });
}
