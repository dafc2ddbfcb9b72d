// The evaluation scope of one band occurrence: what stays the same for a whole layout or render
// (parameters, formulas, now, lookup) plus the occurrence's row, aggregate rows and page numbers.

import type { Row, Scalar } from '../../model/types';
import type { AggregateMemo, AggregateRows, LookupFn, Scope } from '../expr';

/** The part of every band scope that one layout or render shares. */
export interface ScopeBase {
  params: Readonly<Record<string, Scalar>>;
  /** Formula name → source. */
  expressions: Readonly<Record<string, string>>;
  now: number;
  lookup: LookupFn;
  /** Aggregate folds shared by all scopes of the layout or render, so running sums stay linear. */
  aggregateMemo: AggregateMemo;
  /** The report's locale, when it names one. */
  reportLocale?: string;
}

export function bandScope(
  base: ScopeBase, row: Row | null, aggregates: AggregateRows, pageNum: number, pageCount: number | null,
): Scope {
  // Spelled out rather than spread: this runs for every band occurrence of every pass.
  const { params, expressions, now, lookup, aggregateMemo, reportLocale } = base;
  return { row, params, expressions, aggregates, pageNum, pageCount, now, lookup, aggregateMemo, reportLocale };
}
