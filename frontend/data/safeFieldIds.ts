// Field ids from column or member names: only A-Z, a-z, 0-9 and _, never starting with a digit, never
// empty, unique within the dataset ("_2", "_3", ... on a repeat). The name as written becomes the label.

import type { Column } from './types';

const UNSAFE = /[^A-Za-z0-9_]/gu;
// A row member of this name would set the row's prototype instead of holding a value.
const RESERVED = new Set(['__proto__']);

/** The safe form of one name at its 1-based position, before it is made unique. */
export function safeIdOf(name: string, position: number): string {
  const id = name.replace(UNSAFE, '_');
  if (id === '') return `field${position}`;
  return /^[0-9]/.test(id) ? `f_${id}` : id;
}

/** `id` itself when it is free, else with the first free suffix "_2", "_3", ... */
export function firstFreeId(id: string, taken: ReadonlySet<string>): string {
  if (!taken.has(id) && !RESERVED.has(id)) return id;
  let n = 2;
  while (taken.has(`${id}_${n}`)) n++;
  return `${id}_${n}`;
}

/** Columns for the names in order; each id is unique among them. */
export function safeColumns(names: readonly string[]): Column[] {
  const taken = new Set<string>();
  return names.map((name, i) => {
    const id = firstFreeId(safeIdOf(name, i + 1), taken);
    taken.add(id);
    return name === '' ? { id } : { id, label: name };
  });
}
