// Grouping: consecutive rows whose key texts are equal form one group, level by level. A level with a
// sort order first puts its rows in that order by key (stable, so rows with equal keys keep theirs);
// without one the rows keep the data's order, and a key that comes back after another starts a new group.

import type { GroupSort, Row } from '../../model/types';
import { createContext, evaluateParsed, isErrorValue, parse, toText, type Scope, type Value } from '../expr';

/** A group: its key as printed, its rows and, when a deeper level exists, its subgroups. */
export interface RowGroup {
  key: string;
  rows: readonly Row[];
  subgroups: RowGroup[] | null;
}

/** One grouping level: the key expression and the order of its groups; a bare expression keeps the data's order. */
export type GroupKey = string | { by: string; sort?: GroupSort };

/** The text two rows must share to stay in one group; errors and types never equal a plain value. */
export function groupKeyText(value: Value): string {
  if (isErrorValue(value)) return `sentinel:${value.text}`;
  return `${typeof value}:${toText(value)}`;
}

// Keys of one type compare by value, text by the collation; across types numbers come first, then
// text (dates are ISO text, so they order by value too), then booleans, then empty keys and errors.
const TYPE_RANK: Record<string, number> = { number: 0, string: 1, boolean: 2, object: 3 };
const rankOf = (value: Value): number => (isErrorValue(value) ? 4 : TYPE_RANK[typeof value] ?? 3);

/** How text keys compare: a collation, or code-unit order where the host has no Intl. */
export interface TextOrder { compare(a: string, b: string): number }

export function textOrder(locale: string): TextOrder {
  if (typeof Intl === 'object' && typeof Intl.Collator === 'function') return new Intl.Collator(locale);
  return { compare: (a, b) => (a < b ? -1 : a > b ? 1 : 0) };
}

/** The order of two group keys: negative when `a` comes first in ascending order. */
export function compareKeys(a: Value, b: Value, collator: TextOrder): number {
  const rank = rankOf(a) - rankOf(b);
  if (rank !== 0) return rank;
  if (typeof a === 'number' && typeof b === 'number') return a - b;
  if (typeof a === 'string' && typeof b === 'string') return collator.compare(a, b);
  if (typeof a === 'boolean' && typeof b === 'boolean') return Number(a) - Number(b);
  return 0;
}

/** What the keys may see besides the row, and the collation text keys sort by. */
export type GroupBase = Pick<Scope, 'params' | 'expressions' | 'now' | 'reportLocale'> & { collator?: TextOrder };

/**
 * The groups of `rows` for `levels`, outermost first. `base` gives what the keys may see besides the row
 * (parameters, formulas, now); aggregates, lookup and page numbers stay out.
 */
export function groupRows(rows: readonly Row[], levels: readonly GroupKey[], base: GroupBase): RowGroup[] {
  if (levels.length === 0) return [];
  const level = typeof levels[0] === 'string' ? { by: levels[0] } : levels[0];
  const parsed = parse(level.by);
  let values = rows.map(row => evaluateParsed(parsed, createContext({ row, params: base.params, expressions: base.expressions, now: base.now, reportLocale: base.reportLocale })));
  let ordered = rows;
  const sort = level.sort;
  if ((sort === 'asc' || sort === 'desc') && rows.length > 1) {
    const collator = base.collator ?? textOrder('nl-NL');
    const sign = sort === 'asc' ? 1 : -1;
    const order = rows.map((_, i) => i).sort((a, b) => sign * compareKeys(values[a], values[b], collator) || a - b);
    ordered = order.map(i => rows[i]);
    values = order.map(i => values[i]);
  }
  const groups: RowGroup[] = [];
  let start = 0;
  let lastKey = '';
  for (let i = 0; i < ordered.length; i++) {
    const key = groupKeyText(values[i]);
    if (i > 0 && key !== lastKey) {
      groups.push(group(toText(values[start]), ordered.slice(start, i), levels, base));
      start = i;
    }
    lastKey = key;
  }
  if (ordered.length > 0) groups.push(group(toText(values[start]), ordered.slice(start), levels, base));
  return groups;
}

function group(key: string, rows: readonly Row[], levels: readonly GroupKey[], base: GroupBase): RowGroup {
  return { key, rows, subgroups: levels.length > 1 ? groupRows(rows, levels.slice(1), base) : null };
}
