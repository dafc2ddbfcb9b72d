// Axis ticks on round numbers: steps of 1, 2 or 5 times a power of ten, the one whose axis over the
// data (and zero where bars and areas grow from it) has closest to `target` intervals; of two as close,
// the one that wastes less of the axis.

export interface Ticks {
  /** Lowest and highest tick: the axis' ends. */
  min: number;
  max: number;
  step: number;
  values: number[];
  /** Decimals that write every tick exactly. */
  decimals: number;
}

const FACTORS = [1, 2, 5];

const firstIndex = (low: number, step: number) => Math.floor(low / step + 1e-9);
const lastIndex = (high: number, step: number) => Math.ceil(high / step - 1e-9);

function niceStep(low: number, high: number, target: number): number {
  const exponent = Math.floor(Math.log10((high - low) / target));
  let bestStep = 0;
  let bestMiss = Infinity;
  let bestSpan = Infinity;
  for (let e = exponent - 1; e <= exponent + 1; e++) {
    for (const factor of FACTORS) {
      const step = factor * Math.pow(10, e);
      const intervals = lastIndex(high, step) - firstIndex(low, step);
      const miss = Math.abs(intervals - target);
      const span = intervals * step;
      if (miss < bestMiss || (miss === bestMiss && span < bestSpan)) {
        bestStep = step;
        bestMiss = miss;
        bestSpan = span;
      }
    }
  }
  return bestStep;
}

/** Decimals of a step: 0.25 would need 2, but steps are 1, 2 or 5 times a power of ten. */
const decimalsOf = (step: number) => Math.max(0, -Math.floor(Math.log10(step) + 1e-9));

export function niceTicks(dataMin: number, dataMax: number, includeZero: boolean, target = 5): Ticks {
  let low = includeZero ? Math.min(0, dataMin) : dataMin;
  let high = includeZero ? Math.max(0, dataMax) : dataMax;
  if (!Number.isFinite(low) || !Number.isFinite(high)) low = high = 0;
  if (low === high) {
    // One value: an axis from zero to it, or a unit around it.
    if (low === 0) high = 1;
    else if (low > 0) low = includeZero ? 0 : low - Math.abs(low) / 2;
    else high = includeZero ? 0 : high + Math.abs(high) / 2;
    if (low === high) high = low + 1;
  }
  const step = niceStep(low, high, Math.max(1, target));
  const first = firstIndex(low, step);
  const last = lastIndex(high, step);
  const decimals = decimalsOf(step);
  // Each tick from its index, rounded to the step's decimals, so no 0.30000000000000004 reaches a label.
  const values: number[] = [];
  for (let i = first; i <= last; i++) values.push(Number((i * step).toFixed(decimals)) + 0);
  return { min: values[0], max: values[values.length - 1], step, values, decimals };
}
