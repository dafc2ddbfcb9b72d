// Grouping: consecutive rows whose key texts are equal form one group, level by level. Rows are not
// sorted, so a key that comes back after another key starts a new group.

import type { Row } from '../../model/types';
import { createContext, evaluateParsed, isErrorValue, parse, toText, type Scope, type Value } from '../expr';

/** A group: its key as printed, its rows and, when a deeper level exists, its subgroups. */
export interface RowGroup {
  key: string;
  rows: readonly Row[];
  subgroups: RowGroup[] | null;
}

/** The text two rows must share to stay in one group; errors and types never equal a plain value. */
export function groupKeyText(value: Value): string {
  if (isErrorValue(value)) return `sentinel:${value.text}`;
  return `${typeof value}:${toText(value)}`;
}

/**
 * The groups of `rows` for the key expressions `levels`, outermost first. `base` gives what the keys
 * may see besides the row (parameters, formulas, now); aggregates, lookup and page numbers stay out.
 */
export function groupRows(rows: readonly Row[], levels: readonly string[], base: Scope): RowGroup[] {
  if (levels.length === 0) return [];
  const parsed = parse(levels[0]);
  const groups: RowGroup[] = [];
  let start = 0;
  let lastKey = '';
  let printed = '';
  for (let i = 0; i < rows.length; i++) {
    const scope: Scope = { row: rows[i], params: base.params, expressions: base.expressions, now: base.now };
    const value = evaluateParsed(parsed, createContext(scope));
    const key = groupKeyText(value);
    if (i > 0 && key !== lastKey) {
      groups.push(group(printed, rows.slice(start, i), levels, base));
      start = i;
    }
    if (i === start) printed = toText(value);
    lastKey = key;
  }
  if (rows.length > 0) groups.push(group(printed, rows.slice(start), levels, base));
  return groups;
}

function group(key: string, rows: readonly Row[], levels: readonly string[], base: Scope): RowGroup {
  return { key, rows, subgroups: levels.length > 1 ? groupRows(rows, levels.slice(1), base) : null };
}
