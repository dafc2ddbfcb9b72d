import { expect, test } from 'vitest';
import { niceTicks } from './niceTicks';

test.each([
  // data min, max, from zero → ticks
  [0, 17, true, [0, 5, 10, 15, 20]],
  [3, 97, true, [0, 20, 40, 60, 80, 100]],
  [-4, 17, true, [-5, 0, 5, 10, 15, 20]],
  [-120, -30, true, [-120, -100, -80, -60, -40, -20, 0]],
  [0.1, 0.37, true, [0, 0.1, 0.2, 0.3, 0.4]],
  [0.1, 0.37, false, [0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4]],
  [1234, 1290, false, [1230, 1240, 1250, 1260, 1270, 1280, 1290]],
  // A single value, from zero or around itself; nothing at all.
  [42, 42, true, [0, 10, 20, 30, 40, 50]],
  [42, 42, false, [20, 25, 30, 35, 40, 45]],
  [-3, -3, true, [-3, -2.5, -2, -1.5, -1, -0.5, 0]],
  [0, 0, true, [0, 0.2, 0.4, 0.6, 0.8, 1]],
  [Infinity, -Infinity, true, [0, 0.2, 0.4, 0.6, 0.8, 1]],
])('%d..%d from zero %s', (low, high, fromZero, want) => {
  const ticks = niceTicks(low, high, fromZero);
  expect(ticks.values).toEqual(want);
  // The axis covers the data, and every step is 1, 2 or 5 times a power of ten.
  if (Number.isFinite(low)) expect(ticks.min <= low && ticks.max >= high).toBe(true);
  expect([1, 2, 5]).toContain(Number((ticks.step / Math.pow(10, Math.floor(Math.log10(ticks.step)))).toFixed(6)));
});

test('decimals write every tick exactly', () => {
  expect(niceTicks(0, 0.37, true).decimals).toBe(1);
  expect(niceTicks(0, 0.037, true).decimals).toBe(2);
  expect(niceTicks(0, 370, true).decimals).toBe(0);
});
