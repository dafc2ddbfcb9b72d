// The evaluator. It walks a parsed tree and returns a value; every fault is an error
// value, nothing is thrown. Recursion follows only the nesting the parser bounds (MAX_NESTING) and
// formula references (at most MAX_FORMULA_DEPTH open at once); flat chains are evaluated by loops.
//
// Evaluation is pure, which allows two shortcuts nobody can observe: once the left operand of an
// operator (or an argument) is an error value, the rest is not evaluated, since that error is the
// result anyway; and a formula's value is remembered per row, aggregate rows and formula depth within
// one call, so formulas that refer to one another many times over cost linear, not exponential, time.

import { FUNCTIONS } from './functions';
import { parse } from './parse';
import type { AggregateMemo, AggregateRows, ChainOp, CompareOp, ExprNode, LookupFn, ParseResult, Row, Scalar, Scope, Value } from './types';
import {
  CYCLE_ERROR, DIV0_ERROR, MAX_TEXT_LENGTH, NAME_ERROR, SYNTAX_ERROR, TYPE_ERROR, VALUE_ERROR,
  asScalar, asValue, isTruthy,
} from './values';

/** The deepest formula reference that still evaluates; one level more gives "#CYCLE?". */
export const MAX_FORMULA_DEPTH = 8;

/** What stays the same for a whole evaluation, inside aggregates too. */
interface Env {
  readonly params: Readonly<Record<string, Scalar>> | null;
  readonly exprs: Readonly<Record<string, string>> | null;
  readonly pageNum: Scalar | undefined;
  readonly pageCount: Scalar | undefined;
  readonly lookup: LookupFn | null;
  readonly nowInput: Date | number | null | undefined;
  readonly reportLocale: string | null;
  /** The instant in milliseconds, read once on first use so that `now()` agrees with itself. */
  nowMs: number | undefined;
  readonly folds: FoldTable | null;
  /** Set when an evaluation consults the page numbers or the lookup, which a fold must not remember. */
  consultedPageOrLookup: boolean;
}

/** The evaluation context: the environment plus what changes per row. */
interface Ctx {
  readonly env: Env;
  row: Row | null;
  readonly agg: AggregateRows | null;
  depth: number;
  /** How many formula references this context has evaluated without remembering them. */
  formulaEvaluations: number;
  /** Formula values for this row and aggregate rows, keyed by depth and name; on after MEMO_AFTER. */
  memo: Map<string, Value> | null;
}

/**
 * Formula values are remembered once a context has evaluated this many formula references: the
 * usual handful costs no bookkeeping, while a hostile fan-out (formulas naming each other dozens of
 * times over) turns linear. Evaluation is pure, so when remembering starts cannot be observed.
 */
const MEMO_AFTER = 32;

const hasOwn = (o: object, key: string): boolean => Object.prototype.hasOwnProperty.call(o, key);

/**
 * The member `name` of a row or parameter table as a scalar, or undefined when it has no such own
 * member. A scalar value cannot come from Object.prototype (whose members are functions and
 * objects), so only other values need the own-property test.
 */
function member(table: Readonly<Record<string, unknown>>, name: string): Scalar | undefined {
  const v = table[name];
  switch (typeof v) {
    case 'string':
    case 'number':
    case 'boolean':
      return v;
    default:
      return hasOwn(table, name) ? asScalar(v) : undefined;
  }
}

function isObject(v: unknown): v is object {
  return typeof v === 'object' && v !== null;
}

/** Error values are the only objects among values; null is not one. */
function isErr(v: Value): boolean {
  return typeof v === 'object' && v !== null;
}

function makeContext(scope: Scope | null | undefined): Ctx {
  const s: Scope = isObject(scope) ? scope : {};
  const depth = s.formulaDepth;
  const env: Env = {
    params: isObject(s.params) ? s.params : null,
    exprs: isObject(s.expressions) ? s.expressions : null,
    pageNum: s.pageNum == null ? undefined : asScalar(s.pageNum),
    pageCount: s.pageCount == null ? undefined : asScalar(s.pageCount),
    lookup: typeof s.lookup === 'function' ? s.lookup : null,
    nowInput: s.now,
    reportLocale: typeof s.reportLocale === 'string' ? s.reportLocale : null,
    nowMs: undefined,
    folds: isObject(s.aggregateMemo) ? (s.aggregateMemo as unknown as FoldTable) : null,
    consultedPageOrLookup: false,
  };
  return {
    env,
    row: isObject(s.row) ? s.row : null,
    agg: isObject(s.aggregates) ? s.aggregates : null,
    depth: typeof depth === 'number' && depth > 0 ? Math.floor(Math.min(depth, MAX_FORMULA_DEPTH + 1)) : 0,
    formulaEvaluations: 0,
    memo: null,
  };
}

// ---------------------------------------------------------------------------------------------
// Names

function resolveName(name: string, c: Ctx): Value {
  const first = name.charCodeAt(0);
  if (first === 64) return resolveFormula(name, c);
  const params = c.env.params;
  if (first === 36) {
    const v = params === null ? undefined : member(params, name.slice(1));
    return v === undefined ? NAME_ERROR : v;
  }
  // Row fields hide parameters of the same name, and both hide the page counters.
  const row = c.row;
  if (row !== null) {
    const v = member(row, name);
    if (v !== undefined) return v;
  }
  if (params !== null) {
    const v = member(params, name);
    if (v !== undefined) return v;
  }
  if (name === 'PAGENUM' || name === 'PAGECOUNT') {
    c.env.consultedPageOrLookup = true;
    return (name === 'PAGENUM' ? c.env.pageNum : c.env.pageCount) ?? NAME_ERROR;
  }
  return NAME_ERROR;
}

/** `@name`: the formula's source evaluated here, as a macro, one formula level deeper. */
function resolveFormula(ref: string, c: Ctx): Value {
  const exprs = c.env.exprs;
  const name = ref.slice(1);
  const src = exprs === null ? undefined : exprs[name];
  if (src === undefined || (typeof src !== 'string' && !hasOwn(exprs as object, name))) return NAME_ERROR;
  const depth = c.depth + 1;
  if (depth > MAX_FORMULA_DEPTH) return CYCLE_ERROR;
  const memo = c.memo;
  const key = memo === null ? '' : depth + ':' + name;
  if (memo !== null) {
    const known = memo.get(key);
    if (known !== undefined) return known;
  }
  const parsed = parse(src);
  let value: Value = SYNTAX_ERROR;
  if (parsed.ok) {
    const outer = c.depth;
    c.depth = depth;
    value = evaluateIn(parsed.value, c);
    c.depth = outer;
  }
  if (memo !== null) memo.set(key, value);
  else if (++c.formulaEvaluations > MEMO_AFTER) c.memo = new Map();
  return value;
}

// ---------------------------------------------------------------------------------------------
// Operators

function negate(v: Value): Value {
  if (v === null || isErr(v)) return v;
  return typeof v === 'number' ? -v : TYPE_ERROR;
}

function invert(v: Value): Value {
  if (isErr(v)) return v;
  return typeof v === 'boolean' ? !v : TYPE_ERROR;
}

/** A two-operand chain operator on a left value that is not an error. */
function applyChainOp(op: ChainOp, a: Value, b: Value): Value {
  if (isErr(b)) return b;
  switch (op) {
    case 'or':
    case 'and':
      if (typeof a !== 'boolean' || typeof b !== 'boolean') return TYPE_ERROR;
      return op === 'or' ? a || b : a && b;
    case '+':
      if (a === null || b === null) return null;
      if (typeof a === 'number' && typeof b === 'number') return a + b;
      if (typeof a === 'string' && typeof b === 'string') {
        return a.length + b.length > MAX_TEXT_LENGTH ? VALUE_ERROR : a + b;
      }
      return TYPE_ERROR;
    default:
      if (a === null || b === null) return null;
      if (typeof a !== 'number' || typeof b !== 'number') return TYPE_ERROR;
      switch (op) {
        case '-': return a - b;
        case '*': return a * b;
        case '/': return b === 0 ? DIV0_ERROR : a / b;
        case '%': return b === 0 ? DIV0_ERROR : a % b;
      }
  }
}

/** Comparison of two values that are not errors. Equality never fails; ordering needs like types. */
function compare(op: CompareOp, a: Value, b: Value): Value {
  if (op === '=') return a === b;
  if (op === '<>') return a !== b;
  if (a === null || b === null) return TYPE_ERROR;
  const t = typeof a;
  if (t !== typeof b || (t !== 'number' && t !== 'string' && t !== 'boolean')) return TYPE_ERROR;
  // Strings compare by UTF-16 code units, booleans with false below true: JavaScript's own order.
  const x = a as number;
  const y = b as number;
  switch (op) {
    case '<': return x < y;
    case '<=': return x <= y;
    case '>': return x > y;
    case '>=': return x >= y;
  }
}

// ---------------------------------------------------------------------------------------------
// Calls

type AggregateKind = { readonly rows: 'scope' | 'running' | 'all'; readonly fold: 'sum' | 'count' | 'avg' | 'min' | 'max' };

// name → which rows it reads and how it folds them.
const AGGREGATES: ReadonlyMap<string, AggregateKind> = new Map<string, AggregateKind>([
  ['SUM', { rows: 'scope', fold: 'sum' }],
  ['MIN', { rows: 'scope', fold: 'min' }],
  ['MAX', { rows: 'scope', fold: 'max' }],
  ['AVG', { rows: 'scope', fold: 'avg' }],
  ['COUNT', { rows: 'scope', fold: 'count' }],
  ['RSUM', { rows: 'running', fold: 'sum' }],
  ['RCOUNT', { rows: 'running', fold: 'count' }],
  ['RAVG', { rows: 'running', fold: 'avg' }],
  ['REPORT_SUM', { rows: 'all', fold: 'sum' }],
  ['REPORT_AVG', { rows: 'all', fold: 'avg' }],
  ['REPORT_COUNT', { rows: 'all', fold: 'count' }],
]);

function evaluateCall(node: Extract<ExprNode, { type: 'call' }>, c: Ctx): Value {
  const { name, args } = node;
  switch (name) {
    case 'if': {
      if (args.length !== 3) return VALUE_ERROR;
      const cond = evaluateIn(args[0], c);
      if (isErr(cond)) return cond;
      return evaluateIn(isTruthy(cond) ? args[1] : args[2], c);
    }
    case 'today':
    case 'now': {
      if (args.length !== 0) return VALUE_ERROR;
      const iso = nowText(c.env);
      if (iso === null) return VALUE_ERROR;
      return name === 'now' ? iso : iso.slice(0, 10);
    }
    case 'LOOKUP': return lookup(args, c);
  }
  const aggregate = AGGREGATES.get(name);
  if (aggregate !== undefined) return evaluateAggregate(aggregate, args, c);
  const fn = FUNCTIONS.get(name);
  if (fn === undefined) return NAME_ERROR;
  if (args.length < fn.min || args.length > fn.max) return VALUE_ERROR;
  const values: Scalar[] = new Array<Scalar>(args.length);
  for (let i = 0; i < args.length; i++) {
    const v = evaluateIn(args[i], c);
    if (isErr(v)) return v;
    values[i] = v as Scalar;
  }
  return fn.apply(values, c.env.reportLocale);
}

/** The scope's instant as ISO-8601 UTC text with milliseconds, or null when it is no valid instant. */
function nowText(env: Env): string | null {
  if (env.nowMs === undefined) {
    const n = env.nowInput;
    env.nowMs = n == null ? Date.now() : typeof n === 'number' ? n : n instanceof Date ? n.getTime() : NaN;
  }
  const d = new Date(env.nowMs);
  return Number.isNaN(d.getTime()) ? null : d.toISOString();
}

function lookup(args: readonly ExprNode[], c: Ctx): Value {
  if (args.length !== 2) return VALUE_ERROR;
  const relation = evaluateIn(args[0], c);
  if (isErr(relation)) return relation;
  const field = evaluateIn(args[1], c);
  if (isErr(field)) return field;
  const fn = c.env.lookup;
  if (typeof relation !== 'string' || typeof field !== 'string' || fn === null) return VALUE_ERROR;
  c.env.consultedPageOrLookup = true;
  return asValue(fn(relation, field));
}

function rowList(v: unknown): readonly Row[] | null {
  return Array.isArray(v) ? v : null;
}

const NO_ROWS: readonly Row[] = [];

function evaluateAggregate(kind: AggregateKind, args: readonly ExprNode[], c: Ctx): Value {
  const agg = c.agg;
  if (agg === null) return VALUE_ERROR;
  let rows: readonly Row[];
  let n: number;
  if (kind.rows === 'running') {
    const running = rowList(agg.runningRows);
    if (running === null) return VALUE_ERROR;
    rows = running;
    n = running.length;
    const count = agg.runningCount;
    if (typeof count === 'number') n = Math.min(n, Math.max(0, Math.trunc(count) || 0));
  } else {
    rows = rowList(kind.rows === 'all' ? agg.allRows : agg.scopeRows) ?? NO_ROWS;
    n = rows.length;
  }
  if (kind.fold === 'count' && args.length === 0) return n;
  if (args.length !== 1) return VALUE_ERROR;
  const fold = c.env.folds === null ? extendFold(newFold(c.depth), args[0], rows, n, c) : rememberedFold(c.env.folds, args[0], rows, n, c);
  if (fold.error !== null) return fold.error;
  switch (kind.fold) {
    case 'sum': return fold.sum;
    case 'count': return fold.count;
    case 'avg': return fold.count === 0 ? null : fold.sum / fold.count;
    case 'min': return fold.count === 0 ? null : fold.min;
    case 'max': return fold.count === 0 ? null : fold.max;
  }
}

/**
 * An aggregate's argument folded over the first `n` of its rows: the numbers counted, summed (left
 * to right), and their least and greatest; or the first error value, which ends the fold.
 */
interface Fold {
  readonly depth: number;
  n: number;
  count: number;
  sum: number;
  min: number;
  max: number;
  error: Value | null;
}

/** Argument tree → rows → fold. One table serves one aggregate memo. */
type FoldTable = Map<ExprNode, Map<readonly Row[], Fold>>;

/** A memo for the `aggregateMemo` member of scopes. */
export function createAggregateMemo(): AggregateMemo {
  return new Map() as unknown as AggregateMemo;
}

const newFold = (depth: number): Fold => ({ depth, n: 0, count: 0, sum: 0, min: 0, max: 0, error: null });

/** Folds rows `fold.n` up to `n`; each row is the current row, with no aggregates. */
function extendFold(fold: Fold, arg: ExprNode, rows: readonly Row[], n: number, c: Ctx): Fold {
  const inner: Ctx = { env: c.env, row: null, agg: null, depth: fold.depth, formulaEvaluations: 0, memo: null };
  while (fold.n < n && fold.error === null) {
    const r = rows[fold.n++];
    inner.row = isObject(r) ? r : null;
    inner.formulaEvaluations = 0;
    inner.memo = null;
    const v = evaluateIn(arg, inner);
    if (typeof v !== 'number') {
      if (isErr(v)) fold.error = v;
      continue;
    }
    if (fold.count === 0) {
      fold.min = v;
      fold.max = v;
    } else {
      fold.min = Math.min(fold.min, v);
      fold.max = Math.max(fold.max, v);
    }
    fold.count++;
    fold.sum += v;
  }
  return fold;
}

/**
 * The fold of a memo, extended to `n` rows: a running aggregate over rows 1..n after rows 1..n-1
 * costs one row, and a group's SUM, AVG and COUNT share one pass. A fold that consulted the page
 * numbers or the lookup is not kept, since those differ between the scopes that share a memo.
 */
function rememberedFold(folds: FoldTable, arg: ExprNode, rows: readonly Row[], n: number, c: Ctx): Fold {
  let byRows = folds.get(arg);
  if (byRows === undefined) folds.set(arg, (byRows = new Map()));
  let fold = byRows.get(rows);
  if (fold === undefined || fold.depth !== c.depth || fold.n > n) fold = newFold(c.depth);
  const consulted = c.env.consultedPageOrLookup;
  c.env.consultedPageOrLookup = false;
  extendFold(fold, arg, rows, n, c);
  if (c.env.consultedPageOrLookup) byRows.delete(rows);
  else byRows.set(rows, fold);
  c.env.consultedPageOrLookup ||= consulted;
  return fold;
}

// ---------------------------------------------------------------------------------------------
// Nodes

function evaluateIn(node: ExprNode, c: Ctx): Value {
  switch (node.type) {
    case 'literal': return node.value;
    case 'name': return resolveName(node.name, c);
    case 'chain': {
      const { operands, ops } = node;
      let acc = evaluateIn(operands[0], c);
      for (let i = 1; i < operands.length; i++) {
        if (isErr(acc)) return acc;
        acc = applyChainOp(ops[i - 1], acc, evaluateIn(operands[i], c));
      }
      return acc;
    }
    case 'compare': {
      const a = evaluateIn(node.left, c);
      if (isErr(a)) return a;
      const b = evaluateIn(node.right, c);
      if (isErr(b)) return b;
      return compare(node.op, a, b);
    }
    case 'unary': {
      const v = evaluateIn(node.operand, c);
      return node.op === '-' ? negate(v) : invert(v);
    }
    case 'call': return evaluateCall(node, c);
  }
}

/** Evaluates a parsed tree in a scope. Never throws. */
export function evaluateNode(node: ExprNode, scope?: Scope | null): Value {
  return evaluateIn(node, makeContext(scope));
}

/** Evaluates a bare expression in a scope; a text that does not parse gives "#SYNTAX?". Never throws. */
export function evaluate(text: string, scope?: Scope | null): Value {
  const parsed = parse(text);
  return parsed.ok ? evaluateIn(parsed.value, makeContext(scope)) : SYNTAX_ERROR;
}

/** An evaluation context for one scope: what `createContext` makes and `evaluateParsed` uses. */
export type EvalContext = { readonly __brand: 'EvalContext' };

/**
 * A context for evaluating several parsed expressions in one scope: they share one `now` and the
 * remembered formula values. Template interpolation uses it for its expression segments.
 */
export function createContext(scope?: Scope | null): EvalContext {
  return makeContext(scope) as unknown as EvalContext;
}

/** Evaluates a parse result in a context; a failure gives "#SYNTAX?". Never throws. */
export function evaluateParsed(parsed: ParseResult, context: EvalContext): Value {
  return parsed.ok ? evaluateIn(parsed.value, context as unknown as Ctx) : SYNTAX_ERROR;
}
