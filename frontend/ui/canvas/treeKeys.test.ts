import { describe, expect, test } from 'vitest';
import { band, box } from './testBands';
import { selectionForMove, treeKey, treeRows } from './treeKeys';

// Rows: 0 band a, 1 e1, 2 e2, 3 e3, 4 band b (empty), 5 band c (collapsed, one element)
const bands = [band('a', 50, [box('e1', 0, 0, 5, 5), box('e2', 0, 0, 5, 5), box('e3', 0, 0, 5, 5)]), band('b', 20), band('c', 20, [box('e4', 0, 0, 5, 5)])];
const rows = treeRows(bands, new Set(['c']));
const el = (i: number) => rows[i];

describe('tree keys', () => {
  test.each([
    ['ArrowDown', 3, false, { kind: 'move', to: 4 }],
    ['ArrowDown', 5, false, { kind: 'none' }],
    ['ArrowUp', 0, false, { kind: 'none' }],
    ['Home', 3, false, { kind: 'move', to: 0 }],
    ['End', 1, false, { kind: 'move', to: 5 }],
    ['Home', 3, true, { kind: 'move', to: 1 }], // anchor e2: first element of its band
    ['End', 1, true, { kind: 'move', to: 3 }],
    ['ArrowRight', 5, false, { kind: 'expand', bandId: 'c' }],
    ['ArrowRight', 0, false, { kind: 'move', to: 1 }],
    ['ArrowRight', 4, false, { kind: 'none' }], // a band without elements
    ['ArrowLeft', 0, false, { kind: 'collapse', bandId: 'a' }],
    ['ArrowLeft', 5, false, { kind: 'none' }], // already collapsed
    ['ArrowLeft', 2, false, { kind: 'move', to: 0 }],
  ])('%s from row %s (Shift %s)', (key, focus, shift, want) => expect(treeKey(rows, focus, el(2), key, shift)).toEqual(want));
});

describe('selection on a move', () => {
  test('Shift ranges between elements of one band, either way', () => {
    expect(selectionForMove(rows, el(1), 2, true).selection).toEqual(['e1', 'e2']);
    expect(selectionForMove(rows, el(3), 1, true)).toMatchObject({ selection: ['e1', 'e2', 'e3'], activeBandId: 'a', anchor: el(3) });
  });
  test('onto a band row the band becomes active and the selection empties, Shift or not', () => {
    expect(selectionForMove(rows, el(3), 4, true)).toEqual({ selection: [], activeBandId: 'b', anchor: el(4) });
  });
  test('without Shift the element is selected alone and becomes the anchor', () => {
    expect(selectionForMove(rows, el(1), 3, false)).toEqual({ selection: ['e3'], activeBandId: 'a', anchor: el(3) });
  });
});
