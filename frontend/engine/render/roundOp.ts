// Rounding of op geometry: every coordinate and length to 2 decimals, halves towards plus infinity,
// and never a negative zero. Colours, texts, line-height factors and the like pass unchanged.

import type { Op } from './types';

/** round(v × 100) / 100, halves up; −0 becomes 0. */
export function roundPx(value: number): number {
  const rounded = Math.round(value * 100) / 100;
  return rounded === 0 ? 0 : rounded;
}

const LENGTH_MEMBERS = ['x', 'y', 'w', 'h', 'x1', 'y1', 'x2', 'y2', 'size', 'thickness', 'strokeWidth', 'radius'] as const;

/** Rounds the op's lengths in place (the dash list too) and answers it. */
export function roundOp<T extends Op>(op: T): T {
  const members = op as unknown as Record<string, unknown>;
  for (const member of LENGTH_MEMBERS) {
    const value = members[member];
    if (typeof value === 'number') members[member] = roundPx(value);
  }
  if (op.op === 'line' && Array.isArray(op.dash)) op.dash = op.dash.map(roundPx);
  return op;
}
