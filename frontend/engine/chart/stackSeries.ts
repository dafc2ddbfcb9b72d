// Stacking: per category each series sits on the ones before it, positive values growing up from
// zero and negative values growing down from it, so mixed signs never overlap.

import type { ChartSeriesData } from './types';

/** One series' segment in one category: from `start` to `end` on the value axis. */
export interface Segment {
  start: number;
  end: number;
}

/** Per series, per category, the segment it covers; null where the series has no value there. */
export function stackSeries(series: readonly ChartSeriesData[], categoryCount: number): (Segment | null)[][] {
  const up: number[] = [];
  const down: number[] = [];
  for (let i = 0; i < categoryCount; i++) {
    up.push(0);
    down.push(0);
  }
  const segments: (Segment | null)[][] = [];
  for (const { values } of series) {
    const row: (Segment | null)[] = [];
    for (let i = 0; i < values.length; i++) {
      const value = values[i];
      if (value === null) {
        row.push(null);
        continue;
      }
      const base = value >= 0 ? up : down;
      const segment = { start: base[i], end: base[i] + value };
      base[i] = segment.end;
      row.push(segment);
    }
    segments.push(row);
  }
  return segments;
}

/** Unstacked: every segment from zero to its value. */
export function sideBySide(series: readonly ChartSeriesData[]): (Segment | null)[][] {
  const segments: (Segment | null)[][] = [];
  for (const { values } of series) {
    const row: (Segment | null)[] = [];
    for (const value of values) row.push(value === null ? null : { start: 0, end: value });
    segments.push(row);
  }
  return segments;
}

/** The lowest and highest end of all segments, zero included. */
export function segmentRange(segments: readonly (Segment | null)[][]): [number, number] {
  let low = 0;
  let high = 0;
  for (const row of segments) {
    for (const segment of row) {
      if (segment === null) continue;
      low = Math.min(low, segment.start, segment.end);
      high = Math.max(high, segment.start, segment.end);
    }
  }
  return [low, high];
}
