// The preview's zoom steps: factors from 0.25 to 4, a step in or out multiplies or divides by 1.1,
// rounded to 2 decimals.

import { round2 } from './cssValues';

export const MIN_ZOOM = 0.25;
export const MAX_ZOOM = 4;
const STEP = 1.1;

/** `zoom` held within the range; a value that is not a number gives 1. */
export function clampZoom(zoom: number): number {
  if (!Number.isFinite(zoom)) return 1;
  return Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, zoom));
}

export function zoomedIn(zoom: number): number {
  return clampZoom(round2(zoom * STEP));
}

export function zoomedOut(zoom: number): number {
  return clampZoom(round2(zoom / STEP));
}
