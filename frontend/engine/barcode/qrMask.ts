// QR Code (ISO/IEC 18004) data masking at level M: the eight mask patterns, the format information
// that names the chosen one, and the penalty score of the standard that decides between them.
// The mask with the lowest score wins; on equal scores the lower pattern number.

// mask pattern: format information bits for level M (15 bits, already XORed with 101010000010010)
const FORMAT_BITS_M = [0x5412, 0x5125, 0x5e7c, 0x5b4b, 0x45f9, 0x40ce, 0x4f97, 0x4aa0];

// mask pattern: condition on row i and column j under which a data module is inverted
const MASKS: readonly ((i: number, j: number) => boolean)[] = [
  (i, j) => (i + j) % 2 === 0,
  (i) => i % 2 === 0,
  (_i, j) => j % 3 === 0,
  (i, j) => (i + j) % 3 === 0,
  (i, j) => (Math.floor(i / 2) + Math.floor(j / 3)) % 2 === 0,
  (i, j) => ((i * j) % 2) + ((i * j) % 3) === 0,
  (i, j) => (((i * j) % 2) + ((i * j) % 3)) % 2 === 0,
  (i, j) => (((i * j) % 3) + ((i + j) % 2)) % 2 === 0,
];

// feature: penalty points
const N1 = 3; // run of 5 + i modules of one colour in a row or column: N1 + i
const N2 = 3; // each 2 × 2 block of one colour
const N3 = 40; // 1:1:3:1:1 dark-light-dark-light-dark with 4 light modules before or after
const N4 = 10; // each full 5 % that the dark share deviates from 50 %

/** Inverts the data modules (those not reserved) under a mask pattern, in place. */
export function applyMask(cells: Uint8Array, reserved: Uint8Array, size: number, pattern: number): void {
  const inverts = MASKS[pattern]!;
  for (let i = 0; i < size; i++) {
    for (let j = 0; j < size; j++) {
      if (!reserved[i * size + j] && inverts(i, j)) cells[i * size + j]! ^= 1;
    }
  }
}

/** Writes both copies of the format information for level M and a mask pattern, and the dark module. */
export function drawFormatBits(cells: Uint8Array, size: number, pattern: number): void {
  const bits = FORMAT_BITS_M[pattern]!;
  const set = (row: number, col: number, bit: number) => { cells[row * size + col] = (bits >> bit) & 1; };
  for (let i = 0; i <= 5; i++) set(i, 8, i);
  set(7, 8, 6);
  set(8, 8, 7);
  set(8, 7, 8);
  for (let i = 9; i < 15; i++) set(8, 14 - i, i);
  for (let i = 0; i < 8; i++) set(8, size - 1 - i, i);
  for (let i = 8; i < 15; i++) set(size - 15 + i, 8, i);
  cells[(size - 8) * size + 8] = 1;
}

/**
 * Picks the mask pattern with the lowest penalty for an unmasked symbol, applies it and writes its
 * format information; returns the pattern.
 */
export function applyBestMask(cells: Uint8Array, reserved: Uint8Array, size: number): number {
  let best = 0;
  let bestScore = Infinity;
  for (let pattern = 0; pattern < 8; pattern++) {
    const trial = cells.slice();
    applyMask(trial, reserved, size, pattern);
    drawFormatBits(trial, size, pattern);
    const score = penaltyScore(trial, size);
    if (score < bestScore) [best, bestScore] = [pattern, score];
  }
  applyMask(cells, reserved, size, best);
  drawFormatBits(cells, size, best);
  return best;
}

/** The penalty score of a finished symbol: runs, blocks, finder-like patterns and dark balance. */
export function penaltyScore(cells: Uint8Array, size: number): number {
  let score = 0;
  const line = new Uint8Array(size);
  for (let k = 0; k < size; k++) {
    for (let j = 0; j < size; j++) line[j] = cells[k * size + j]!;
    score += linePenalty(line);
    for (let i = 0; i < size; i++) line[i] = cells[i * size + k]!;
    score += linePenalty(line);
  }
  return score + blockPenalty(cells, size) + balancePenalty(cells);
}

// Runs of one colour (N1) and finder-like patterns (N3) along one row or column. Outside the symbol
// lies the light quiet zone, so a pattern at the edge has its light area there.
const QUIET_ZONE = 4;
export function linePenalty(line: Uint8Array): number {
  const runs = runLengths(line);
  let score = 0;
  for (const run of runs) if (run >= 5) score += N1 + run - 5;
  runs[0]! += QUIET_ZONE;
  if (runs.length % 2 === 1) runs[runs.length - 1]! += QUIET_ZONE;
  else runs.push(QUIET_ZONE);
  // light runs sit at even indices, dark ones at odd
  for (let k = 3; k + 3 < runs.length; k += 2) {
    const core = runs[k] === 3 && runs[k - 1] === 1 && runs[k + 1] === 1 && runs[k - 2] === 1 && runs[k + 2] === 1;
    if (core && (runs[k - 3]! >= 4 || runs[k + 3]! >= 4)) score += N3;
  }
  return score;
}

// The run lengths of a line, alternating and starting with a light run (empty when the line starts dark).
function runLengths(line: Uint8Array): number[] {
  const runs = [0];
  let colour = 0;
  for (const module of line) {
    if (module === colour) runs[runs.length - 1]!++;
    else { runs.push(1); colour = module; }
  }
  return runs;
}

function blockPenalty(cells: Uint8Array, size: number): number {
  let blocks = 0;
  for (let i = 0; i + 1 < size; i++) {
    for (let j = 0; j + 1 < size; j++) {
      const c = cells[i * size + j];
      if (c === cells[i * size + j + 1] && c === cells[(i + 1) * size + j] && c === cells[(i + 1) * size + j + 1]) blocks++;
    }
  }
  return blocks * N2;
}

export function balancePenalty(cells: Uint8Array): number {
  let dark = 0;
  for (const cell of cells) dark += cell;
  // |dark share − 50 %| in whole steps of 5 %, in integers: |20·dark − 10·total| / total
  return N4 * Math.floor(Math.abs(20 * dark - 10 * cells.length) / cells.length);
}
