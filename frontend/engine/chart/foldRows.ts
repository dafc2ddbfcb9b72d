// Folding the rows in scope into categories: each row's category expression names its category (in
// order of first appearance), and each series' value expression is folded into that category's
// accumulator. Sums, averages and extremes see only numbers; a count counts every value that is not
// empty (a blank value expression: every row).

import type { ChartAggregate, ChartProps, Row } from '../../model/types';
import { SYNTAX_ERROR, createContext, evaluateParsed, parse, toText, type EvalContext, type ParseResult, type Scope, type Value } from '../expr';
import type { Accumulator, FoldedCategory } from './types';

export const emptyAccumulator = (): Accumulator => ({ count: 0, sum: 0, min: 0, max: 0 });

export function addToAccumulator(fold: Accumulator, value: number): void {
  if (fold.count === 0) {
    fold.min = value;
    fold.max = value;
  } else {
    fold.min = Math.min(fold.min, value);
    fold.max = Math.max(fold.max, value);
  }
  fold.count++;
  fold.sum += value;
}

export function mergeAccumulators(into: Accumulator, from: Accumulator): void {
  if (from.count === 0) return;
  if (into.count === 0) {
    into.min = from.min;
    into.max = from.max;
  } else {
    into.min = Math.min(into.min, from.min);
    into.max = Math.max(into.max, from.max);
  }
  into.count += from.count;
  into.sum += from.sum;
}

/** The aggregate of a fold: null where there is nothing to average or compare. */
export function aggregateOf(fold: Accumulator, aggregate: ChartAggregate): number | null {
  switch (aggregate) {
    case 'sum': return fold.sum;
    case 'count': return fold.count;
    case 'avg': return fold.count === 0 ? null : fold.sum / fold.count;
    case 'min': return fold.count === 0 ? null : fold.min;
    case 'max': return fold.count === 0 ? null : fold.max;
  }
}

// A blank expression: a count counts every row, any other aggregate sees nothing. One that does not
// parse stands for `failed`: the category shows the error text as text elements do, a value is none.
const parsedOrNull = (source: unknown, failed: string | null): ParseResult | null => {
  if (typeof source !== 'string' || source.trim() === '') return null;
  const parsed = parse(source);
  return parsed.ok ? parsed : { ok: true, value: { type: 'literal', value: failed, pos: 0 } };
};

/** An expression's value on one row; `context` makes the row's evaluation context when one is needed. */
type RowValue = (row: Row, context: () => EvalContext) => Value;

function rowValue(parsed: ParseResult): RowValue {
  const node = parsed.ok ? parsed.value : null;
  if (node !== null && node.type === 'name' && !/^[$@]/.test(node.name)) {
    // A bare column: read from the row as the evaluator reads it there first, without a context per row.
    const { name } = node;
    return (row, context) => {
      const v = row[name];
      return typeof v === 'string' || typeof v === 'number' || typeof v === 'boolean' ? v : evaluateParsed(parsed, context());
    };
  }
  return (_, context) => evaluateParsed(parsed, context());
}

/** The categories of `rows`, in order of first appearance, each with one accumulator per series. */
export function foldRows(props: ChartProps, rows: readonly Row[], scope: Scope): FoldedCategory[] {
  const categoryParsed = parsedOrNull(props.category, SYNTAX_ERROR.text);
  const category = categoryParsed === null ? null : rowValue(categoryParsed);
  const values = props.series.map((series) => {
    const parsed = parsedOrNull(series.value, null);
    return parsed === null ? null : rowValue(parsed);
  });
  const counts = props.series.map((series) => series.aggregate === 'count');
  const byLabel = new Map<string, FoldedCategory>();
  // Each row alone, as an aggregate's argument sees it: no aggregate rows, no page numbers.
  const { params, expressions, now, reportLocale, lookup } = scope;
  for (const row of rows) {
    // At most one context per row, shared by the category and every series as a template's expressions share one.
    let made: EvalContext | null = null;
    const context = () => (made ??= createContext({ row, params, expressions, now, reportLocale, lookup }));
    const label = category === null ? '' : toText(category(row, context));
    let entry = byLabel.get(label);
    if (entry === undefined) byLabel.set(label, (entry = { label, folds: values.map(emptyAccumulator) }));
    for (let i = 0; i < values.length; i++) {
      const read = values[i];
      if (read === null) {
        if (counts[i]) addToAccumulator(entry.folds[i], 1);
        continue;
      }
      const value = read(row, context);
      if (typeof value === 'number' && Number.isFinite(value)) addToAccumulator(entry.folds[i], value);
      else if (counts[i] && value !== null && typeof value !== 'object') addToAccumulator(entry.folds[i], 1);
    }
  }
  return [...byLabel.values()];
}
