import { afterEach, describe, expect, test } from 'vitest';
import { previewState, setZoom, zoomIn, zoomOut, zoomReset } from './previewState';

afterEach(zoomReset);

describe('zoom', () => {
  test('zooming in from 1 three times gives 1.1, 1.21, 1.33', () => {
    const steps = [1, 2, 3].map(() => { zoomIn(); return previewState.zoom.value; });
    expect(steps).toEqual([1.1, 1.21, 1.33]);
  });

  test.each([
    ['out from 0.26 stops at 0.25', 0.26, zoomOut, [0.25, 0.25]],
    ['out from 1', 1, zoomOut, [0.91, 0.83]],
    ['in from 3.9 stops at 4', 3.9, zoomIn, [4, 4]],
  ] as const)('%s', (_, start, step, want) => {
    setZoom(start);
    const got = want.map(() => { step(); return previewState.zoom.value; });
    expect(got).toEqual(want);
  });

  test.each([[0.1, 0.25], [9, 4], [1.5, 1.5], [NaN, 1]])('setZoom(%s) gives %s', (z, want) => {
    setZoom(z);
    expect(previewState.zoom.value).toBe(want);
  });

  test('reset is 1', () => {
    setZoom(2.5);
    zoomReset();
    expect(previewState.zoom.value).toBe(1);
  });
});
