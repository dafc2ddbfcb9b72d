import { describe, expect, test } from 'vitest';
import type { LibrarySummary } from '../../bridge/libraryTypes';
import type { PageFormat } from '../../model';
import { STARTERS } from '../../templates/starters';
import { renamedName } from './names';
import type { SortOrder } from './types';
import { formatChips, isNarrowed, nameCompare, offeredStarters, visibleRecords, visibleStarters, visibleTemplates } from './visibleLists';

const record = (name: string, format: PageFormat | null = null): LibrarySummary =>
  ({ id: name, name, savedAt: '', docVersion: 0, format });

// Newest first, as the library lists them.
const RECORDS = [record('Old invoice', 'a5'), record('Label', 'letter'), record('Invoice 2025', 'a4'), record('ätiket', null),
  record('Zebra', 'a4')];
const compare = nameCompare('nl');

describe('the reports tab\'s list', () => {
  test.each<[string, string, PageFormat[], SortOrder, string[]]>([
    ['search keeps names holding the text, any case', 'inv', [], 'recent', ['Old invoice', 'Invoice 2025']],
    ['search text is trimmed and lower-cased', '  INVOICE ', [], 'recent', ['Old invoice', 'Invoice 2025']],
    ['no search keeps the library\'s order', '', [], 'recent', ['Old invoice', 'Label', 'Invoice 2025', 'ätiket', 'Zebra']],
    ['name order follows the language\'s collation', '', [], 'name', ['ätiket', 'Invoice 2025', 'Label', 'Old invoice', 'Zebra']],
    ['format filters keep their formats only', '', ['a4', 'letter'], 'recent', ['Label', 'Invoice 2025', 'Zebra']],
    ['search and filter together', 'inv', ['a4'], 'name', ['Invoice 2025']],
    ['nothing matches', 'xyz', [], 'recent', []],
  ])('%s', (_case, query, formats, sort, want) => {
    expect(visibleRecords(RECORDS, { query, formats, sort }, compare).map(shown => shown.name)).toEqual(want);
  });

  test('a record without a format never passes a format filter; the shell\'s list offers no chips', () => {
    const shell = [record('b'), record('a')];
    expect(visibleRecords(shell, { query: '', formats: ['a4'], sort: 'recent' }, compare)).toEqual([]);
    expect(formatChips(shell)).toEqual([]);
    expect(visibleRecords(shell, { query: '', formats: [], sort: 'recent' }, compare).map(shown => shown.name)).toEqual(['b', 'a']);
  });

  test('chips are the formats that occur, in order of first occurrence', () => {
    expect(formatChips(RECORDS)).toEqual(['a5', 'letter', 'a4']);
  });

  test.each<[string, PageFormat[], boolean]>([['', [], false], ['  ', [], false], ['x', [], true], ['', ['a4'], true]])(
    'query %j with filters %j narrows: %s', (query, formats, want) => expect(isNarrowed(query, formats)).toBe(want));
});

describe('the templates tab\'s lists', () => {
  test('embed mode offers only the starters inside the bundle, in their order', () => {
    expect(offeredStarters(STARTERS, true).map(starter => starter.id)).toEqual(['invoice', 'label', 'overview']);
    expect(offeredStarters(STARTERS, false)).toHaveLength(STARTERS.length);
  });

  test('starters are searched by their translated titles', () => {
    const titles: Record<string, string> = { invoice: 'Factuur', label: 'Etiket', overview: 'Verkoopoverzicht' };
    expect(visibleStarters(offeredStarters(STARTERS, true), 'ET', starter => titles[starter.id]).map(starter => starter.id))
      .toEqual(['label']);
  });

  test('user templates are searched by name and sorted by name only with "name" order', () => {
    const templates = [{ id: '1', name: 'Offerte', savedAt: '' }, { id: '2', name: 'Brief', savedAt: '' }, { id: '3', name: 'Memo', savedAt: '' }];
    expect(visibleTemplates(templates, { query: '', sort: 'recent' }, compare).map(t => t.name)).toEqual(['Offerte', 'Brief', 'Memo']);
    expect(visibleTemplates(templates, { query: '', sort: 'name' }, compare).map(t => t.name)).toEqual(['Brief', 'Memo', 'Offerte']);
    expect(visibleTemplates(templates, { query: 'e', sort: 'name' }, compare).map(t => t.name)).toEqual(['Brief', 'Memo', 'Offerte']);
    expect(visibleTemplates(templates, { query: 'of', sort: 'name' }, compare).map(t => t.name)).toEqual(['Offerte']);
  });
});

test.each<[string, string, string | undefined]>([
  ['  New name ', 'Old', 'New name'], ['', 'Old', undefined], ['   ', 'Old', undefined], [' Old ', 'Old', undefined], ['old', 'Old', 'old'],
])('renaming to %j from %j gives %j', (typed, current, want) => expect(renamedName(typed, current)).toBe(want));
