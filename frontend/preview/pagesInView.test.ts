import { describe, expect, test } from 'vitest';
import { pagesInView } from './pagesInView';

// 300 sheets of 1000 px with 24 px between them, starting 24 px down.
const stack = (count: number) => ({ count, topOf: (i: number) => 24 + i * 1024, heightOf: () => 1000 });

describe('pagesInView', () => {
  test.each([
    ['the top of the list', 0, 800, 0, { first: 0, last: 0 }],
    ['the top with a margin of one view', 0, 800, 800, { first: 0, last: 1 }],
    ['between two sheets, touching neither', 1024 * 10 + 1, 20, 0, null],
    ['deep down, a view across two sheets', 1024 * 150, 800, 0, { first: 149, last: 150 }],
    ['deep down with a margin', 1024 * 150, 800, 800, { first: 149, last: 151 }],
    ['past the last sheet', 1024 * 400, 800, 0, null],
    ['the last sheet', 1024 * 299, 800, 800, { first: 298, last: 299 }],
  ])('%s', (_, top, height, margin, want) => expect(pagesInView(stack(300), top, height, margin)).toEqual(want));

  test('no sheets, no pages', () => expect(pagesInView(stack(0), 0, 800, 800)).toBeNull());

  test('reads only a handful of sheet places in a long list', () => {
    let reads = 0;
    const sheets = { count: 100_000, topOf: (i: number) => (reads++, i * 1000), heightOf: () => 1000 };
    expect(pagesInView(sheets, 50_000_000, 900, 0)).toEqual({ first: 49_999, last: 50_000 });
    expect(reads).toBeLessThan(60);
  });
});
