// Scaling a selection to a new bounding-box width and/or height: positions keep their proportion from the
// box's left and top, sizes are multiplied. A bad factor or a result under 1 px refuses the whole change.

import type { ReportElement } from '../../model';
import { round2 } from './geometry';
import type { CanvasCommand } from './types';

export type ScaleResult = { ok: true; value: CanvasCommand } | { ok: false; error: { code: 'invalid-args'; message: string } };

const refuse = (message: string): ScaleResult => ({ ok: false, error: { code: 'invalid-args', message } });

/** The "elements.update" that scales `elements` to the given box size; a missing size keeps that axis. */
export function scaleSelection(elements: ReportElement[], size: { w?: number; h?: number }): ScaleResult {
  if (elements.length === 0) return refuse('Geen selectie');
  const left = Math.min(...elements.map(e => e.x)), top = Math.min(...elements.map(e => e.y));
  const width = Math.max(...elements.map(e => e.x + e.w)) - left;
  const height = Math.max(...elements.map(e => e.y + e.h)) - top;
  const fx = size.w === undefined ? 1 : size.w / width;
  const fy = size.h === undefined ? 1 : size.h / height;
  if (!(Number.isFinite(fx) && fx > 0 && Number.isFinite(fy) && fy > 0)) return refuse('Ongeldige schaalfactor');
  const updates = elements.map(e => ({
    elementId: e.id,
    patch: { x: round2(left + (e.x - left) * fx), y: round2(top + (e.y - top) * fy), w: round2(e.w * fx), h: round2(e.h * fy) },
  }));
  if (updates.some(u => u.patch.w < 1 || u.patch.h < 1)) return refuse('Element kleiner dan 1 px');
  return { ok: true, value: { name: 'elements.update', args: { updates }, label: 'history.scaleSelection' } };
}
