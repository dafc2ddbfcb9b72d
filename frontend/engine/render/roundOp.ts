// Rounding of op geometry: every coordinate and length to 2 decimals, halves towards plus infinity,
// and never a negative zero. Colours, texts, line-height factors and the like pass unchanged.

import type { Op } from './types';

/** round(v × 100) / 100, halves up; −0 becomes 0. */
export function roundPx(value: number): number {
  const rounded = Math.round(value * 100) / 100;
  return rounded === 0 ? 0 : rounded;
}

/** Rounds the op's lengths in place (the dash list too) and answers it. */
export function roundOp<T extends Op>(op: T): T {
  // Member by member per kind: a generic walk over member names is several times slower here.
  if (op.op === 'line') {
    op.x1 = roundPx(op.x1);
    op.y1 = roundPx(op.y1);
    op.x2 = roundPx(op.x2);
    op.y2 = roundPx(op.y2);
    op.thickness = roundPx(op.thickness);
    if (Array.isArray(op.dash)) op.dash = op.dash.map(roundPx);
    return op;
  }
  if (op.op === 'path') {
    op.points = op.points.map(roundPx);
    if (typeof op.strokeWidth === 'number') op.strokeWidth = roundPx(op.strokeWidth);
    return op;
  }
  op.x = roundPx(op.x);
  op.y = roundPx(op.y);
  op.w = roundPx(op.w);
  op.h = roundPx(op.h);
  if (op.op === 'text') op.size = roundPx(op.size);
  else if (op.op === 'rect' || op.op === 'ellipse') {
    if (typeof op.strokeWidth === 'number') op.strokeWidth = roundPx(op.strokeWidth);
    if (op.op === 'rect' && typeof op.radius === 'number') op.radius = roundPx(op.radius);
  }
  return op;
}
