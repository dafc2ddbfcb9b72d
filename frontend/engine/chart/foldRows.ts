// Folding the rows in scope into categories: each row's category expression names its category (in
// order of first appearance), and each series' value expression is folded into that category's
// accumulator. Sums, averages and extremes see only numbers; a count counts every value that is not
// empty (a blank value expression: every row).

import type { ChartAggregate, ChartProps, Row } from '../../model/types';
import { SYNTAX_ERROR, createContext, evaluateParsed, parse, toText, type EvalContext, type ParseResult, type Scope, type Value } from '../expr';
import type { Accumulator, FoldedCategory } from './types';

export const emptyAccumulator = (): Accumulator => ({ count: 0, sum: 0, min: 0, max: 0 });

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

/**
 * The row being folded and its evaluation context, made only when an expression needs one and then
 * shared by the category and every series, as a template's expressions share one. One per fold, so
 * the rows themselves cost no objects.
 */
class RowAt {
  row: Row = {};
  private made: EvalContext | null = null;

  constructor(private readonly scope: Scope) {}

  moveTo(row: Row): void {
    this.row = row;
    this.made = null;
  }

  context(): EvalContext {
    // Each row alone, as an aggregate's argument sees it: no aggregate rows, no page numbers.
    if (this.made === null) {
      const { params, expressions, now, reportLocale, lookup } = this.scope;
      this.made = createContext({ row: this.row, params, expressions, now, reportLocale, lookup });
    }
    return this.made;
  }
}

/** An expression's value on the current row. */
type RowValue = (at: RowAt) => Value;

function rowValue(parsed: ParseResult): RowValue {
  const node = parsed.ok ? parsed.value : null;
  if (node !== null && node.type === 'name' && !/^[$@]/.test(node.name)) {
    // A bare column: read from the row as the evaluator reads it there first, without a context.
    const { name } = node;
    return (at) => {
      const v = at.row[name];
      return typeof v === 'string' || typeof v === 'number' || typeof v === 'boolean' ? v : evaluateParsed(parsed, at.context());
    };
  }
  return (at) => evaluateParsed(parsed, at.context());
}

// The running folds as one flat array of numbers, per category and series: count, sum, min, max.
// An array of only numbers holds them unboxed, so folding costs no objects per row.
const COUNT = 0;
const SUM = 1;
const MIN = 2;
const MAX = 3;
const FIELDS = 4;

function addAt(stats: number[], at: number, value: number): void {
  if (stats[at + COUNT] === 0) {
    stats[at + MIN] = value;
    stats[at + MAX] = value;
  } else {
    stats[at + MIN] = Math.min(stats[at + MIN], value);
    stats[at + MAX] = Math.max(stats[at + MAX], value);
  }
  stats[at + COUNT]++;
  stats[at + SUM] += value;
}

/** The readers of a chart's expressions, made once per chart element and shared by all its occurrences. */
interface FoldPlan {
  /** What the plan was made from: the category and each series' value and aggregate. */
  made: unknown[];
  category: RowValue | null;
  values: (RowValue | null)[];
  counts: boolean[];
}

// Keyed by the element's props, which stay the same object through a render; the plan is made
// again when what it was made from differs, so props edited in place are read afresh.
const plans = new WeakMap<ChartProps, FoldPlan>();

const sourcesOf = (props: ChartProps): unknown[] => {
  const sources: unknown[] = [props.category];
  for (const series of props.series) sources.push(series.value, series.aggregate);
  return sources;
};

const sameSources = (a: readonly unknown[], b: readonly unknown[]) => a.length === b.length && a.every((source, i) => source === b[i]);

function foldPlan(props: ChartProps): FoldPlan {
  const made = sourcesOf(props);
  let plan = plans.get(props);
  if (plan !== undefined && sameSources(plan.made, made)) return plan;
  const categoryParsed = parsedOrNull(props.category, SYNTAX_ERROR.text);
  const values: (RowValue | null)[] = [];
  const counts: boolean[] = [];
  for (const series of props.series) {
    const parsed = parsedOrNull(series.value, null);
    values.push(parsed === null ? null : rowValue(parsed));
    counts.push(series.aggregate === 'count');
  }
  plan = { made, category: categoryParsed === null ? null : rowValue(categoryParsed), values, counts };
  plans.set(props, plan);
  return plan;
}

/** The categories of `rows`, in order of first appearance, each with one accumulator per series. */
export function foldRows(props: ChartProps, rows: readonly Row[], scope: Scope): FoldedCategory[] {
  const { category, values, counts } = foldPlan(props);
  const seriesCount = values.length;
  const stride = seriesCount * FIELDS;
  const labels: string[] = [];
  const indexOf = new Map<string, number>();
  // A plain array of numbers: a typed array would cost a buffer outside the heap per chart.
  const stats: number[] = [];
  const at = new RowAt(scope);
  for (let r = 0; r < rows.length; r++) {
    at.moveTo(rows[r]);
    let label = '';
    if (category !== null) {
      const v = category(at);
      label = typeof v === 'string' ? v : toText(v);
    }
    let index = indexOf.get(label);
    if (index === undefined) {
      index = labels.length;
      indexOf.set(label, index);
      labels.push(label);
      for (let i = 0; i < stride; i++) stats.push(0);
    }
    const base = index * stride;
    for (let i = 0; i < seriesCount; i++) {
      const read = values[i];
      const slot = base + i * FIELDS;
      if (read === null) {
        if (counts[i]) addAt(stats, slot, 1);
        continue;
      }
      const value = read(at);
      if (typeof value === 'number' && Number.isFinite(value)) addAt(stats, slot, value);
      else if (counts[i] && value !== null && typeof value !== 'object') addAt(stats, slot, 1);
    }
  }
  const folded: FoldedCategory[] = [];
  for (let c = 0; c < labels.length; c++) {
    const folds: Accumulator[] = [];
    for (let i = 0; i < seriesCount; i++) {
      const slot = c * stride + i * FIELDS;
      const count = stats[slot + COUNT];
      folds.push(count === 0 ? emptyAccumulator() : { count, sum: stats[slot + SUM], min: stats[slot + MIN], max: stats[slot + MAX] });
    }
    folded.push({ label: labels[c], folds });
  }
  return folded;
}
