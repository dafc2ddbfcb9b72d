import { describe, expect, test } from 'vitest';
import type { Band, GroupSort, Row } from '../../model/types';
import { parseDocument } from '../../model/parseDocument';
import { groupRows } from './groupRows';
import { layoutReport } from './layoutReport';
import { band, dataset, groupBands, testDocument } from './testDocument';

const base = { params: {}, expressions: {}, now: 0, collator: new Intl.Collator('nl-NL') };
const keys = (rows: Row[], by: string, sort?: GroupSort) => groupRows(rows, [{ by, sort }], base).map(g => g.key);
const values = (field: string, list: Row[string][]) => list.map((v, i) => ({ [field]: v, i }));

describe('group order by key type', () => {
  test.each<[string, Row[string][], GroupSort | undefined, string[]]>([
    ['no order keeps the data order and splits returning keys', ['Noord', 'Oost', 'Noord'], undefined, ['Noord', 'Oost', 'Noord']],
    ['"none" is the data order too', ['b', 'a'], 'none', ['b', 'a']],
    ['numbers by value, not as text', [10, 9, 100, 9], 'asc', ['9', '10', '100']],
    ['numbers descending', [10, 9, 100], 'desc', ['100', '10', '9']],
    ['text by collation: case and accents sit beside their letter', ['b', 'Éa', 'a', 'B', 'ea'], 'asc', ['a', 'b', 'B', 'ea', 'Éa']],
    ['ISO dates by value', ['2025-10-01', '2025-09-30', '2024-12-31'], 'asc', ['2024-12-31', '2025-09-30', '2025-10-01']],
    ['numbers before text before booleans before empty keys', [null, true, 'x', 2, false], 'asc', ['2', 'x', 'false', 'true', '']],
  ])('%s', (_, list, sort, want) => expect(keys(values('k', list), 'k', sort)).toEqual(want));

  test('the sort is stable: rows with equal keys keep their order, ascending and descending', () => {
    const rows = values('k', ['B', 'A', 'B', 'A']);
    for (const sort of ['asc', 'desc'] as const) {
      const groups = groupRows(rows, [{ by: 'k', sort }], base);
      expect(groups.map(g => g.rows.map(r => r.i))).toEqual(sort === 'asc' ? [[1, 3], [0, 2]] : [[0, 2], [1, 3]]);
    }
  });

  test('each level sorts within its outer group; a bare expression does not sort', () => {
    const rows: Row[] = [{ r: 'Zuid', n: 2 }, { r: 'Noord', n: 3 }, { r: 'Zuid', n: 1 }, { r: 'Noord', n: 1 }];
    const groups = groupRows(rows, [{ by: 'r', sort: 'asc' }, { by: 'n', sort: 'desc' }], base);
    expect(groups.map(g => [g.key, g.subgroups!.map(s => s.key)])).toEqual([['Noord', ['3', '1']], ['Zuid', ['2', '1']]]);
    expect(groupRows(rows, ['r'], base).map(g => g.key)).toEqual(['Zuid', 'Noord', 'Zuid', 'Noord']);
  });
});

test('a sorted group level in a report prints one group per region with its total', () => {
  const [gh, gf] = groupBands(1, 'regio');
  const sorted = { ...gh.group!, sort: 'asc' as const };
  const bands: Band[] = [{ ...gh, group: sorted }, band('detail', 10, { id: 'd' }), { ...gf, group: sorted }];
  const regions = ['Noord', 'Oost', 'West', 'Zuid', 'Oost', 'Noord', 'West', 'Zuid'];
  const doc = testDocument(bands, [dataset(regions.map((regio, i) => ({ regio, prijs: i })))]);
  const placed = layoutReport(doc, { now: 0 }).pages.flatMap(page => page.bands);
  expect(placed.filter(p => p.band.id === 'gh1').map(p => p.row?.regio)).toEqual(['Noord', 'Oost', 'West', 'Zuid']);
  expect(placed.filter(p => p.band.id === 'gf1').map(p => p.aggregates.scopeRows.map(r => r.prijs))).toEqual([[0, 5], [1, 4], [2, 6], [3, 7]]);
});

test('a stored group order and report locale load as they are; absent ones stay absent; others are refused', () => {
  const [gh, gf] = groupBands(1, 'k');
  const plain = testDocument([gh, gf], []);
  const loaded = parseDocument(JSON.parse(JSON.stringify(plain)));
  expect(loaded.ok && [loaded.value.bands.find(b => b.id === 'gh1')!.group, 'locale' in loaded.value]).toEqual([gh.group, false]);
  const sorted = { ...plain, locale: 'fr-FR', bands: [{ ...gh, group: { ...gh.group!, sort: 'desc' } }, gf] };
  const again = parseDocument(JSON.parse(JSON.stringify(sorted)));
  expect(again.ok && [again.value.bands[0].group!.sort, again.value.locale]).toEqual(['desc', 'fr-FR']);
  expect(parseDocument({ ...sorted, locale: 'de-DE' }).ok).toBe(false);
  expect(parseDocument({ ...sorted, bands: [{ ...gh, group: { ...gh.group!, sort: 'up' } }, gf] }).ok).toBe(false);
});
