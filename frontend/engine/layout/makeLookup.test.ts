// The relation lookup: parent rows by key, compared by type and value, for the current row.

import { expect, test } from 'vitest';
import { toText } from '../expr';
import { makeLookup } from './makeLookup';
import { dataset } from './testDocument';

const doc = {
  datasets: [dataset([{ nr: 1, name: 'first' }, { nr: 1, name: 'second' }, { nr: '2', name: 'text key' }, { name: 'no key' }], 'orders')],
  relations: [
    { id: 'rel', kind: 'master-detail' as const, parent: 'orders', child: 'lines', parentKey: 'nr', childKey: 'order' },
    { id: 'gone', kind: 'master-detail' as const, parent: 'missing', child: 'lines', parentKey: 'nr', childKey: 'order' },
  ],
};

test.each([
  [{ order: 1 }, 'rel', 'name', 'first'], // the first parent with the key answers
  [{ order: '2' }, 'rel', 'name', 'text key'],
  [{ order: 2 }, 'rel', 'name', null], // 2 and "2" differ
  [{ order: 1 }, 'rel', 'missing', '#NAME?'],
  [{ other: 1 }, 'rel', 'name', null], // the row lacks the child key
  [{ order: 1 }, 'unknown', 'name', '#NAME?'],
  [{ order: 1 }, 'gone', 'name', '#NAME?'],
  [null, 'rel', 'name', '#NAME?'],
])('row %j: LOOKUP(%s, %s) is %j', (row, relation, field, want) => {
  const lookup = makeLookup(doc, null);
  lookup.setCurrentRow(row);
  const value = lookup(relation, field);
  expect(want === null ? value : toText(value)).toBe(want);
});
