import { describe, expect, test } from 'vitest';
import type { Band } from '../../model';
import { band, box } from '../canvas/testBands';
import { treeRows } from '../canvas/treeKeys';
import { anchorHoldsSelection, innermostGroupHeader, selectionForClick, selectionRowIndex } from './treeFocus';

// Rows: 0 band a, 1 e1, 2 e2, 3 band b (empty), 4 band c (collapsed, holds e3)
const bands = [band('a', 50, [box('e1', 0, 0, 5, 5), box('e2', 0, 0, 5, 5)]), band('b', 20), band('c', 20, [box('e3', 0, 0, 5, 5)])];
const rows = treeRows(bands, new Set(['c']));

describe('the row of the selection, where the focus falls back to', () => {
  test.each([
    [['e1', 'e2'], 'b', 2], // the primary element: the last selected
    [['e3'], 'a', 4], // its band when the band is folded shut
    [['gone'], 'b', 3], // an element no band holds: the active band
    [[], 'b', 3],
    [[], undefined, 0],
    [[], 'gone', 0],
  ])('selection %j with active band %s gives row %i', (selection, active, want) =>
    expect(selectionRowIndex(rows, bands, selection, active)).toBe(want));
  test('without rows there is none', () => expect(selectionRowIndex([], [], ['e1'], 'a')).toBe(-1));
});

describe('a click on an element row', () => {
  test.each([
    [['e1'], 'e2', false, ['e2']],
    [['e1', 'e2'], 'e1', false, ['e1', 'e2']], // already selected: kept, so a group stays together
    [['e1'], 'e2', true, ['e1', 'e2']],
    [['e1', 'e2'], 'e1', true, ['e2']],
  ])('on %j clicking %s (modifier %s) selects %j', (selection, id, toggle, want) =>
    expect(selectionForClick(selection, id, toggle)).toEqual(want));
});

test('the innermost group header is the one of the highest level, wherever it stands', () => {
  const half = (id: string, type: Band['type'], level?: number): Band =>
    ({ ...band(id, 20), type, ...(level && { group: { level, by: 'x', pairId: `p${level}` } }) });
  expect(innermostGroupHeader([half('h2', 'group-header', 2), half('h1', 'group-header', 1), half('f3', 'group-footer', 3), half('u', 'group-header')])?.id).toBe('h2');
  expect(innermostGroupHeader([band('d', 20)])).toBeUndefined();
});

describe('whether a Shift range may still start at the anchor', () => {
  test.each([
    [1, ['e1', 'e2'], 'a', true],
    [1, ['e2'], 'a', false], // the canvas selected something else meanwhile
    [3, [], 'b', true],
    [3, ['e1'], 'b', false],
    [undefined, ['e1'], 'a', false],
  ])('anchor row %s with selection %j and active band %s', (at, selection, active, want) =>
    expect(anchorHoldsSelection(at === undefined ? undefined : rows[at], selection, active)).toBe(want));
});
