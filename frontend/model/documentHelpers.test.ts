import { expect, test } from 'vitest';
import { downloadName } from './downloadName';
import { pageSizePx } from './pageSize';
import { stripUnsharedData } from './stripUnsharedData';
import { sampleDocument } from './testFixtures';
import type { Page } from './types';

test.each([
  ['Facturen 2025', 'Facturen 2025.cvn'],
  ['  a/b\\c:d*e?f"g<h>i|j  ', 'a_b_c_d_e_f_g_h_i_j.cvn'],
  ['   ', 'Naamloos rapport.cvn'],
])('download name of %j', (name, want) => expect(downloadName(name, '.cvn', 'Naamloos rapport')).toBe(want));

test('stripUnsharedData empties every dataset that is not manual and leaves the input alone', () => {
  const doc = sampleDocument();
  const stripped = stripUnsharedData(doc);
  expect(stripped.datasets.map(d => d.rows.length)).toEqual([2, 0]);
  expect(doc.datasets[1].rows.length).toBe(1);
});

const round = (x: number) => Math.round(x * 100) / 100;
test.each<[Partial<Page>, number[]]>([
  [{ format: 'a4' }, [793.7, 1122.52]],
  [{ format: 'a5' }, [559.37, 793.7]],
  [{ format: 'letter', orientation: 'landscape' }, [1056, 816]],
  [{ format: 'custom' }, [793.7, 1122.52]],
])('page size of %j in pixels', (page, want) => {
  const size = pageSizePx({ ...sampleDocument().page, ...page });
  expect([round(size.width), round(size.height)]).toEqual(want);
});
