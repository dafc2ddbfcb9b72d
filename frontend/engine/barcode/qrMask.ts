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
  const mask = maskTable(reserved, size, pattern);
  for (let k = 0; k < cells.length; k++) cells[k]! ^= mask[k]!;
}

// The data modules each mask inverts depend only on the version, so they are computed once per size.
const maskTables = new Map<number, Uint8Array[]>();
function maskTable(reserved: Uint8Array, size: number, pattern: number): Uint8Array {
  let tables = maskTables.get(size);
  if (!tables) {
    tables = MASKS.map((inverts) => {
      const table = new Uint8Array(size * size);
      for (let i = 0; i < size; i++) {
        for (let j = 0; j < size; j++) table[i * size + j] = !reserved[i * size + j] && inverts(i, j) ? 1 : 0;
      }
      return table;
    });
    maskTables.set(size, tables);
  }
  return tables[pattern]!;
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
  const trial = new Uint8Array(cells.length);
  for (let pattern = 0; pattern < 8; pattern++) {
    const mask = maskTable(reserved, size, pattern);
    for (let k = 0; k < cells.length; k++) trial[k] = cells[k]! ^ mask[k]!;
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
  let score = blockPenalty(cells, size) + balancePenalty(cells);
  for (let k = 0; k < size; k++) score += scoreLine(cells, k * size, 1, size) + scoreLine(cells, k, size, size);
  return score;
}

/** Runs (N1) and finder-like patterns (N3) along one row or column given as its own array. */
export const linePenalty = (line: Uint8Array): number => scoreLine(line, 0, 1, line.length);

// Runs of one colour (N1) and finder-like patterns (N3) along the `count` modules from `start`, `stride`
// apart. Outside the symbol lies the light quiet zone, so a pattern at the edge has its light area there.
// A pattern is judged when the light run after it ends, looking back over the six runs before.
const QUIET_ZONE = 4;
function scoreLine(cells: Uint8Array, start: number, stride: number, count: number): number {
  let score = 0;
  let colour = 0;
  let inside = 0; // modules of the current run within the symbol
  let run = QUIET_ZONE; // the current run, quiet zone included
  let h1 = 0, h2 = 0, h3 = 0, h4 = 0, h5 = 0, h6 = 0; // the runs before it, most recent first
  // One step past the last module the line runs out into the quiet zone (module 2 ends any run).
  for (let t = 0, at = start; t <= count; t++, at += stride) {
    const module = t < count ? cells[at]! : 2;
    if (module === colour) {
      inside++;
      run++;
      continue;
    }
    if (inside >= 5) score += N1 + inside - 5;
    if (module === 2) {
      if (colour === 1) { // the dark run ends; the quiet zone is the light run after it
        h6 = h5; h5 = h4; h4 = h3; h3 = h2; h2 = h1; h1 = run;
        run = 0;
        colour = 0;
      }
      run += QUIET_ZONE;
    }
    if (colour === 0 && h3 === 3 && h1 === 1 && h2 === 1 && h4 === 1 && h5 === 1 && (run >= 4 || h6 >= 4)) score += N3;
    h6 = h5; h5 = h4; h4 = h3; h3 = h2; h2 = h1; h1 = run;
    colour = module;
    inside = run = 1;
  }
  return score;
}

function blockPenalty(cells: Uint8Array, size: number): number {
  let blocks = 0;
  for (let top = 0; top + size < cells.length; top += size) {
    // Slide a 2 × 2 window along two rows; it is one colour when no neighbours differ.
    let a = cells[top]!;
    let b = cells[top + size]!;
    for (let j = 1; j < size; j++) {
      const c = cells[top + j]!;
      const d = cells[top + size + j]!;
      blocks += 1 - ((a ^ b) | (a ^ c) | (b ^ d));
      a = c;
      b = d;
    }
  }
  return blocks * N2;
}

export function balancePenalty(cells: Uint8Array): number {
  let dark = 0;
  for (let k = 0; k < cells.length; k++) dark += cells[k]!;
  // |dark share − 50 %| in whole steps of 5 %, in integers: |20·dark − 10·total| / total
  return N4 * Math.floor(Math.abs(20 * dark - 10 * cells.length) / cells.length);
}
