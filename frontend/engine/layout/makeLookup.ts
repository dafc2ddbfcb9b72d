// The relation lookup behind `LOOKUP(relationId, field)`: the parent row of the current row, found
// through a per-relation index built on first use. One lookup serves one layout or render; the
// engine moves its current row to each band before it evaluates that band.

import type { ReportDocument, Row, Scalar } from '../../model/types';
import { NAME_ERROR, type LookupFn, type Value } from '../expr';

/** The lookup function with the row it answers for. */
export interface Lookup extends LookupFn {
  setCurrentRow(row: Row | null): void;
}

const hasOwn = (o: object, key: string) => Object.prototype.hasOwnProperty.call(o, key);

// Keys compare by type and value, so the number 1 and the text "1" find different parents.
const keyOf = (value: Scalar) => `${typeof value}:${String(value)}`;

/** The `LOOKUP` function for one layout or render, answering for `currentRow` until it is moved. */
export function makeLookup(document: Pick<ReportDocument, 'relations' | 'datasets'>, currentRow: Row | null): Lookup {
  let current = currentRow;
  const indexes = new Map<string, Map<string, Row>>();

  function parentIndex(parentId: string, parentKey: string): Map<string, Row> | null {
    const cached = indexes.get(`${parentId}\u0000${parentKey}`);
    if (cached) return cached;
    const parent = document.datasets.find((dataset) => dataset.id === parentId);
    if (!parent) return null;
    const index = new Map<string, Row>();
    for (const row of parent.rows) {
      // Several rows may share a key; the first one answers.
      if (hasOwn(row, parentKey) && !index.has(keyOf(row[parentKey]))) index.set(keyOf(row[parentKey]), row);
    }
    indexes.set(`${parentId}\u0000${parentKey}`, index);
    return index;
  }

  const lookup = ((relationId: string, field: string): Value => {
    const relation = document.relations.find((candidate) => candidate.id === relationId);
    if (!relation || current === null) return NAME_ERROR;
    const index = parentIndex(relation.parent, relation.parentKey);
    if (index === null) return NAME_ERROR;
    if (!hasOwn(current, relation.childKey)) return null;
    const parentRow = index.get(keyOf(current[relation.childKey]));
    if (parentRow === undefined) return null;
    return hasOwn(parentRow, field) ? parentRow[field] : NAME_ERROR;
  }) as Lookup;
  lookup.setCurrentRow = (row) => {
    current = row;
  };
  return lookup;
}
