import { expect, test } from 'vitest';
import { fitWidthZoom, scrollKeepingPoint, wheelZoom } from './designerView';

test.each([
  ['one notch in', 1, -100, 0, 1.1],
  ['three lines out', 1, 3, 1, 1.1 ** -0.48],
  ['clamped at the top', 3.9, -1000, 0, 4],
  ['clamped at the bottom', 0.3, 1000, 0, 0.25],
])('wheel zoom: %s', (_, zoom, deltaY, deltaMode, want) => expect(wheelZoom(zoom, deltaY, deltaMode)).toBeCloseTo(want, 6));

test('zooming keeps the point under the pointer, never scrolling before the start', () => {
  // Pointer 200 px into the view, scrolled 100: the point at 300 content px moves to 600 at double zoom.
  expect(scrollKeepingPoint(100, 200, 1, 2)).toBe(400);
  expect(scrollKeepingPoint(0, 50, 2, 1)).toBe(0);
});

test.each([
  [1000, 32, 794, 1.16], [80, 32, 794, 1], [200, 32, 794, 0.25], [10_000, 0, 794, 4],
])('fit width of %i px with padding %i for a %i px page', (width, padding, page, want) =>
  expect(fitWidthZoom(width, padding, page)).toBe(want));
