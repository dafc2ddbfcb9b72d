// Shared pieces of the export-* and import-* benchmarks: the front-end loader, peer
// libraries from bench/peers, and CPU-time medians taken in turns.
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

export { loadFrontend } from './load-frontend.mjs';

const peers = fileURLToPath(new URL('./peers/', import.meta.url));

/** A peer library from bench/peers, or undefined when it is not installed there. */
export function loadPeer(name) {
  try {
    return createRequire(join(peers, 'package.json'))(name);
  } catch {
    return undefined;
  }
}

const cpuSeconds = () => {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1e6;
};

/**
 * Median seconds of `runs` calls of each function, taken in turns so that all see the same machine.
 * The clock is the process's CPU time: on a machine shared with other work, wall time mostly measures
 * the neighbours.
 */
export function medianSeconds(functions, runs) {
  const times = functions.map(() => []);
  for (let r = 0; r < runs; r++) {
    functions.forEach((fn, i) => {
      if (!fn) return;
      const start = cpuSeconds();
      fn();
      times[i].push(cpuSeconds() - start);
    });
  }
  return times.map(list => {
    if (list.length === 0) return null;
    const sorted = [...list].sort((a, b) => a - b);
    return Number(sorted[Math.floor(sorted.length / 2)].toFixed(4));
  });
}

/** A deterministic pseudo-random source, so every run measures the same data. */
export function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

/** 10,000 rows of 12 columns: numbers, decimals, words with the odd quote and comma, dates, flags. */
export function generatedRows(count = 10000) {
  const random = seededRandom(42);
  const words = ['Amsterdam', 'Brussel', 'Zoë & co', 'Gent', 'Utrecht', 'Den "Bosch"', 'Liège, BE', 'Antwerpen'];
  const columns = ['id', 'klant', 'stad', 'bedrag', 'aantal', 'datum', 'betaald', 'korting', 'omschrijving', 'code', 'gewicht', 'regio'];
  const rows = [];
  for (let i = 0; i < count; i++) {
    const pick = () => words[Math.floor(random() * words.length)];
    rows.push([
      i + 1, `Klant ${Math.floor(random() * 5000)}`, pick(), Math.round(random() * 1e6) / 100, Math.floor(random() * 50),
      `2025-${String(1 + Math.floor(random() * 12)).padStart(2, '0')}-${String(1 + Math.floor(random() * 28)).padStart(2, '0')}`,
      random() < 0.5, Math.round(random() * 30), `${pick()} levering ${i}`, `C-${Math.floor(random() * 1e6)}`,
      Math.round(random() * 10000) / 1000, pick(),
    ]);
  }
  return { columns, rows };
}
