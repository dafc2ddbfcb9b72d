import { expect, test } from 'vitest';
import { sameSizeCommand } from './arranging';
import { box } from './testBands';

test('same width takes the primary (last) element\'s width for the others, and sends nothing when all match', () => {
  const a = box('a', 0, 0, 10, 5), b = box('b', 0, 0, 30, 5), c = box('c', 0, 0, 20, 5);
  expect(sameSizeCommand([a, b, c], 'w')?.args).toEqual({ updates: [{ elementId: 'a', patch: { w: 20 } }, { elementId: 'b', patch: { w: 20 } }] });
  expect(sameSizeCommand([a, b, c], 'h')).toBeUndefined();
});
