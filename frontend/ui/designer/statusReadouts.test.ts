import { expect, test } from 'vitest';
import { cursorReadout } from './statusReadouts';

test.each([
  [{ x: 0, y: 0 }, 'mm', 'nl', '0 × 0 mm'],
  [{ x: 37.8, y: 113.39 }, 'mm', 'en', '10 × 30 mm'],
  [{ x: 47.25, y: 100 }, 'mm', 'nl', '12,5 × 26,46 mm'],
  [{ x: 12.34, y: 250.5 }, 'px', 'fr', '12,34 × 250,5 px'],
] as const)('%o in %s (%s)', (point, unit, language, want) => {
  expect(cursorReadout(point, unit, language)).toBe(want);
});
