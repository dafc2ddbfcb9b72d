// Snapping of moving edges to the band's edges and its other elements. Targets come per band and per axis
// as "start" and "end" values; the nearest value within the snap distance wins, the last one on a tie.

import type { Band } from '../../model';
import type { Guide } from './types';

export const SNAP_SCREEN_PX = 6;

export interface AxisTargets { start: number[]; end: number[] }
export interface SnapTargets { x: AxisTargets; y: AxisTargets }

/** The snap distance in document pixels at `zoom`. */
export const snapDistance = (zoom: number): number => SNAP_SCREEN_PX / zoom;

/** The targets of `band`, leaving out the elements named in `excluded` (the moving ones). */
export function snapTargets(band: Band, contentWidth: number, excluded: ReadonlySet<string>): SnapTargets {
  const others = band.elements.filter(e => !excluded.has(e.id));
  return {
    x: { start: [0, ...others.map(e => e.x)], end: [contentWidth, ...others.map(e => e.x + e.w)] },
    y: { start: [0, ...others.map(e => e.y)], end: [band.height, ...others.map(e => e.y + e.h)] },
  };
}

export interface Snap { value: number; distance: number }

/** The target nearest to `edge` within `distance` (inclusive; the last of equals), or undefined. */
export function nearestTarget(edge: number, targets: number[], distance: number): Snap | undefined {
  let best: Snap | undefined;
  for (const value of targets) {
    const d = Math.abs(value - edge);
    if (d <= distance && (!best || d <= best.distance)) best = { value, distance: d };
  }
  return best;
}

/**
 * Snaps a moving span [start, start + size] on one axis and returns the new start: the end snap is taken
 * when it is nearer than the start snap (or the start did not snap).
 */
export function snapSpan(start: number, size: number, targets: AxisTargets, distance: number): { start: number; snapped?: number } {
  const s = nearestTarget(start, targets.start, distance);
  const e = nearestTarget(start + size, targets.end, distance);
  if (e && (!s || e.distance < s.distance)) return { start: e.value - size, snapped: e.value };
  if (s) return { start: s.value, snapped: s.value };
  return { start };
}

/** The guide for a snapped value, marking every target within 0.005 px of it. */
export function guideAt(axis: 'x' | 'y', value: number, targets: AxisTargets): Guide {
  const markers = [...targets.start, ...targets.end].filter(t => Math.abs(t - value) <= 0.005);
  return { axis, value, markers: [...new Set(markers)] };
}
