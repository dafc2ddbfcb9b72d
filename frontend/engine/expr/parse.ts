// The parser: recursive descent with one function per precedence level, loosest first.
// Left-associative runs are read by loops into flat `chain` nodes, so long flat chains cost no stack;
// only parentheses, unary operators and calls recurse, and those are bounded by MAX_NESTING so a
// hostile text fails to parse with a reason instead of exhausting the stack.
// Parsed trees and failures are kept in the shared parse cache, keyed by the exact source text.

import { cacheTable, remembered } from './cache';
import { tokenize } from './tokenize';
import type { ChainOp, CompareOp, ExprNode, ParseFailure, ParseResult, Token } from './types';

/**
 * How deeply parentheses, unary operators and function calls may nest. Each `(`, each call's
 * argument list and each `-` or `not` opens one level; level MAX_NESTING + 1 fails to parse with
 * "expressie te diep genest (limiet 64)".
 */
export const MAX_NESTING = 64;

const cache = cacheTable<ParseResult>();

const COMPARE_OPS: ReadonlySet<string> = new Set(['=', '<>', '!=', '<', '<=', '>', '>=']);

interface Parser {
  readonly tokens: readonly Token[];
  readonly textLength: number;
  pos: number;
  depth: number;
  error: ParseFailure | null;
}

function failAt(p: Parser, message: string, index: number): null {
  p.error = { code: 'syntax', message, index };
  return null;
}

/** Index where the next token starts, or the text length at the end. */
function hereIndex(p: Parser): number {
  return p.pos < p.tokens.length ? p.tokens[p.pos].start : p.textLength;
}

/** True (and consumed) when the next token is an operator or keyword among `texts`. */
function peekOp(p: Parser, texts: ReadonlySet<string>): string | null {
  const t = p.tokens[p.pos];
  if (t === undefined || (t.type !== 'op' && t.type !== 'keyword')) return null;
  return texts.has(t.text) ? t.text : null;
}

function isOp(t: Token | undefined, text: string): boolean {
  return t !== undefined && t.type === 'op' && t.text === text;
}

/** Opens one nesting level at token index `at`; false (with the failure set) past the bound. */
function enter(p: Parser, at: number): boolean {
  p.depth++;
  if (p.depth > MAX_NESTING) {
    failAt(p, `expressie te diep genest (limiet ${MAX_NESTING})`, p.tokens[at].start);
    return false;
  }
  return true;
}

/** Parses one left-associative level: `next { op next }`, read into one flat chain node. */
function parseChain(p: Parser, ops: ReadonlySet<string>, canonical: (op: string) => ChainOp, next: (p: Parser) => ExprNode | null): ExprNode | null {
  const first = next(p);
  if (first === null) return null;
  let op = peekOp(p, ops);
  if (op === null) return first;
  const operands: ExprNode[] = [first];
  const chainOps: ChainOp[] = [];
  while (op !== null) {
    p.pos++;
    const operand = next(p);
    if (operand === null) return null;
    operands.push(operand);
    chainOps.push(canonical(op));
    op = peekOp(p, ops);
  }
  return { type: 'chain', operands, ops: chainOps, pos: first.pos };
}

const OR_OPS: ReadonlySet<string> = new Set(['or', '||']);
const AND_OPS: ReadonlySet<string> = new Set(['and', '&&']);
const SUM_OPS: ReadonlySet<string> = new Set(['+', '-']);
const PRODUCT_OPS: ReadonlySet<string> = new Set(['*', '/', '%']);

/** disjunction: conjunction { (`or` | `||`) conjunction } */
function parseDisjunction(p: Parser): ExprNode | null {
  return parseChain(p, OR_OPS, () => 'or', parseConjunction);
}

/** conjunction: comparison { (`and` | `&&`) comparison } */
function parseConjunction(p: Parser): ExprNode | null {
  return parseChain(p, AND_OPS, () => 'and', parseComparison);
}

/** comparison: sum [ op sum ] — at most one, so `a < b < c` leaves tokens over. */
function parseComparison(p: Parser): ExprNode | null {
  const left = parseSum(p);
  if (left === null) return null;
  const op = peekOp(p, COMPARE_OPS);
  if (op === null) return left;
  p.pos++;
  const right = parseSum(p);
  if (right === null) return null;
  return { type: 'compare', op: (op === '!=' ? '<>' : op) as CompareOp, left, right, pos: left.pos };
}

/** sum: product { (`+` | `-`) product } */
function parseSum(p: Parser): ExprNode | null {
  return parseChain(p, SUM_OPS, (op) => op as ChainOp, parseProduct);
}

/** product: unary { (`*` | `/` | `%`) unary } */
function parseProduct(p: Parser): ExprNode | null {
  return parseChain(p, PRODUCT_OPS, (op) => op as ChainOp, parseUnary);
}

/** unary: `-` unary | `not` unary | primary */
function parseUnary(p: Parser): ExprNode | null {
  const t = p.tokens[p.pos];
  const isMinus = isOp(t, '-');
  if (!isMinus && !(t !== undefined && t.type === 'keyword' && t.text === 'not')) return parsePrimary(p);
  // Unary chains are read by a loop too; only the nesting counter grows.
  const outer = p.depth;
  const ops: { op: '-' | 'not'; pos: number }[] = [];
  for (;;) {
    const u = p.tokens[p.pos];
    const op = isOp(u, '-') ? '-' : u !== undefined && u.type === 'keyword' && u.text === 'not' ? 'not' : null;
    if (op === null) break;
    if (!enter(p, p.pos)) return null;
    ops.push({ op, pos: u.start });
    p.pos++;
  }
  let node = parsePrimary(p);
  if (node === null) return null;
  for (let k = ops.length - 1; k >= 0; k--) node = { type: 'unary', op: ops[k].op, operand: node, pos: ops[k].pos };
  p.depth = outer;
  return node;
}

/** primary: number | string | true | false | null | identifier [ `(` arguments `)` ] | `(` disjunction `)` */
function parsePrimary(p: Parser): ExprNode | null {
  const t = p.tokens[p.pos];
  if (t === undefined) return failAt(p, 'onverwacht einde van expressie', p.textLength);
  switch (t.type) {
    case 'number':
      p.pos++;
      return { type: 'literal', value: Number(t.text), pos: t.start };
    case 'string':
      p.pos++;
      return { type: 'literal', value: t.text, pos: t.start };
    case 'keyword':
      switch (t.text) {
        case 'true': p.pos++; return { type: 'literal', value: true, pos: t.start };
        case 'false': p.pos++; return { type: 'literal', value: false, pos: t.start };
        case 'null': p.pos++; return { type: 'literal', value: null, pos: t.start };
        default: return failAt(p, `keyword '${t.text}' hier niet toegestaan`, t.start);
      }
    case 'ident':
      p.pos++;
      if (!isOp(p.tokens[p.pos], '(')) return { type: 'name', name: t.text, pos: t.start };
      return parseCall(p, t);
    case 'op':
      if (t.text !== '(') return failAt(p, `onverwachte operator '${t.text}'`, t.start);
      return parseGroup(p);
  }
}

/** `(` disjunction `)`, with the opening parenthesis as the next token. */
function parseGroup(p: Parser): ExprNode | null {
  if (!enter(p, p.pos)) return null;
  p.pos++;
  const inner = parseDisjunction(p);
  if (inner === null) return null;
  if (!isOp(p.tokens[p.pos], ')')) return failAt(p, "')' verwacht", hereIndex(p));
  p.pos++;
  p.depth--;
  return inner;
}

/** identifier `(` [ disjunction { `,` disjunction } ] `)`, with the parenthesis as the next token. */
function parseCall(p: Parser, name: Token): ExprNode | null {
  if (!enter(p, p.pos)) return null;
  p.pos++;
  const args: ExprNode[] = [];
  if (!isOp(p.tokens[p.pos], ')')) {
    for (;;) {
      const arg = parseDisjunction(p);
      if (arg === null) return null;
      args.push(arg);
      if (!isOp(p.tokens[p.pos], ',')) break;
      p.pos++;
    }
    if (!isOp(p.tokens[p.pos], ')')) return failAt(p, "')' verwacht", hereIndex(p));
  }
  p.pos++;
  p.depth--;
  return { type: 'call', name: name.text, args, pos: name.start };
}

/** Parses tokens of a text of the given length; the whole token list must be consumed. */
export function parseTokens(tokens: readonly Token[], textLength: number): ParseResult {
  const p: Parser = { tokens, textLength, pos: 0, depth: 0, error: null };
  const node = parseDisjunction(p);
  if (node === null) return { ok: false, error: p.error ?? { code: 'syntax', message: 'onverwacht einde van expressie', index: textLength } };
  if (p.pos < tokens.length) return { ok: false, error: { code: 'syntax', message: 'overbodige tokens na expressie', index: tokens[p.pos].start } };
  return { ok: true, value: node };
}

function parseUncached(text: string): ParseResult {
  const tokens = tokenize(text);
  if (!tokens.ok) return tokens;
  return parseTokens(tokens.value, text.length);
}

/**
 * Parses a bare expression into a syntax tree, or a failure with its Dutch reason and character
 * index. Results (failures too) come from the shared parse cache; the trees are shared, never
 * change them.
 */
export function parse(text: string): ParseResult {
  if (typeof text !== 'string') return { ok: false, error: { code: 'syntax', message: 'onverwacht einde van expressie', index: 0 } };
  return remembered(cache, text, parseUncached);
}

/** How many parsed expressions the shared parse cache holds (for tests and diagnostics). */
export function parseCacheSize(): number {
  return cache.size;
}
