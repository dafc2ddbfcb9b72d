import { describe, expect, test } from 'vitest';
import { MAX_FORMULA_DEPTH, createContext, evaluate, evaluateParsed } from './evaluate';
import { FUNCTION_CATALOGUE } from './functions';
import { parse } from './parse';
import type { Row, Scope, Value } from './types';
import { ERROR_TEXTS, isErrorValue, isTruthy, toText } from './values';

type Want = string | number | boolean | null;

/** Checks a value against a table entry: an error text wants that error value, anything else equality. */
function check(v: Value, want: Want): void {
  if (typeof want === 'string' && (ERROR_TEXTS as readonly string[]).includes(want)) {
    const shown = typeof v === 'string' && v.length > 100 ? `a text of ${v.length} code units` : v;
    expect(isErrorValue(v) ? v.text : { notAnError: shown }).toBe(want);
  } else {
    expect(v).toEqual(want);
  }
}

const table = (scope: Scope) => (src: string, want: Want) => check(evaluate(src, scope), want);

describe('literals and operators', () => {
  test.each<[string, Want]>([
    ['5', 5], ['0.21', 0.21], ['1250', 1250], ["'a'", 'a'], ['"b"', 'b'], ['true', true], ['FALSE', false], ['Null', null],
    ['1 + 2 * 3', 7], ['(1 + 2) * 3', 9], ['10 - 4 - 3', 3], ['2 * 3 % 4', 2], ['7 / 2', 3.5],
    ['-5 % 3', -2], ['5 % -3', 2], ['5.5 % 2', 1.5], ['-2 * 3', -6], ['- - 2', 2],
    ['5 / 0', '#DIV/0!'], ['5 % 0', '#DIV/0!'], ['0 / 0', '#DIV/0!'], ['null / 0', null], ['1 / null', null],
    ["'a' + 'b'", 'ab'], ["'a' + 1", '#TYPE?'], ["'Nr ' + 5", '#TYPE?'], ['true + 1', '#TYPE?'],
    ['null + 1', null], ["null + 'a'", null], ['null + true', null], ['1 - null', null], ['null * null', null],
    ["'a' - 'b'", '#TYPE?'], ["'a' * 2", '#TYPE?'], ['true / 1', '#TYPE?'],
    ['-null', null], ["-'a'", '#TYPE?'], ['-true', '#TYPE?'],
    ['not true', false], ['not false', true], ['not null', '#TYPE?'], ['not 0', '#TYPE?'], ["not ''", '#TYPE?'],
    ['true and false', false], ['true && true', true], ['false or true', true], ['false || false', false],
    ['true or 1', '#TYPE?'], ['1 and true', '#TYPE?'], ['null or true', '#TYPE?'], ['false and null', '#TYPE?'],
    ['1 = 1', true], ["1 = '1'", false], ['null = null', true], ['null = 0', false], ["null = ''", false],
    ['null <> null', false], ['1 <> 2', true], ['1 != 1', false], ["'a' = 'A'", false], ['true = true', true],
    ['1 < 2', true], ['2 <= 2', true], ['3 > 4', false], ['4 >= 4', true], ['null < 1', '#TYPE?'], ['1 >= null', '#TYPE?'],
    ["'a' < 'b'", true], ["'B' < 'a'", true], ["'ab' < 'b'", true], ["'é' > 'z'", true],
    ['false < true', true], ['true <= false', false], ["1 < '2'", '#TYPE?'], ['true < 1', '#TYPE?'],
    ['not 1 = 1', '#TYPE?'], ['not (1 = 1)', false], ['-2 * -2', 4],
    ['1 / 0 + 1', '#DIV/0!'], ['1 + 1 / 0', '#DIV/0!'], ["1 / 0 + 'a' * 2", '#DIV/0!'], ["'a' * 2 + 1 / 0", '#TYPE?'],
    ['1 / 0 = 1', '#DIV/0!'], ['1 = 1 / 0', '#DIV/0!'], ['-(1 / 0)', '#DIV/0!'], ['not (1 % 0)', '#DIV/0!'],
    ['0.1 + 0.2', 0.30000000000000004], ['1 = 1 and 2 = 2 or false', true],
  ])('%s', table({}));
});

describe('conversion to text', () => {
  test.each<[Value, string]>([
    [null, ''], [3, '3'], [2.5, '2.5'], [0.30000000000000004, '0.30000000000000004'], [1e21, '1e+21'],
    [1e-7, '1e-7'], [-0, '0'], [-1.5, '-1.5'], [123456789012345680000, '123456789012345680000'],
    [Infinity, 'Infinity'], [NaN, 'NaN'], [true, 'true'], [false, 'false'], ['x', 'x'], ['', ''],
  ])('%s → %j', (v, want) => expect(toText(v)).toBe(want));

  test.each(['#SYNTAX?', '#NAME?', '#TYPE?', '#DIV/0!', '#VALUE?', '#CYCLE?'])('%s prints as itself', (text) => {
    const sources: Record<string, string> = {
      '#SYNTAX?': '1 +', '#NAME?': 'nope', '#TYPE?': "'a' + 1", '#DIV/0!': '1 / 0', '#VALUE?': 'abs()', '#CYCLE?': '@self',
    };
    expect(toText(evaluate(sources[text], { expressions: { self: '@self' } }))).toBe(text);
  });

  test.each<[Value, boolean]>([
    [false, false], [null, false], [0, false], ['', false], [-0, false],
    [true, true], [1, true], [-1, true], ['0', true], ['false', true], [' ', true],
  ])('truth of %j is %s', (v, want) => expect(isTruthy(v)).toBe(want));
});

describe('name resolution', () => {
  const scope: Scope = {
    row: { qty: 2, unitPrice: 450, currency: 'USD', missing: null, 'a.b': 'dotted', PAGENUM: 'field' },
    params: { currency: 'EUR', vat: 0.21, empty: null, and: 'kw', PAGECOUNT: 'param' },
    expressions: { lineTotal: 'qty * unitPrice', withVat: '@lineTotal * (1 + $vat)', broken: '1 +', viaParam: '$vat' },
    pageNum: 3,
    pageCount: 7,
  };
  test.each<[string, Want]>([
    ['qty', 2], ['qty * unitPrice', 900], ['missing', null], ['a.b', 'dotted'],
    ['currency', 'USD'], ['$currency', 'EUR'], ['vat', 0.21], ['$vat', 0.21], ['$empty', null], ['empty', null],
    ['$qty', '#NAME?'], ['nope', '#NAME?'], ['$nope', '#NAME?'], ['$and', 'kw'],
    ['@lineTotal', 900], ['@withVat', 1089], ['@broken', '#SYNTAX?'], ['@nope', '#NAME?'], ['@viaParam', 0.21],
    ['PAGENUM', 'field'], ['PAGECOUNT', 'param'],
    ['constructor', '#NAME?'], ['__proto__', '#NAME?'], ['toString', '#NAME?'], ['$hasOwnProperty', '#NAME?'], ['@valueOf', '#NAME?'],
  ])('%s', table(scope));

  test.each<[string, Scope, Want]>([
    ['PAGENUM', { pageNum: 2 }, 2],
    ['PAGECOUNT', { pageCount: 9 }, 9],
    ['PAGENUM', {}, '#NAME?'],
    ['PAGECOUNT', { pageNum: 1 }, '#NAME?'],
    ['PAGECOUNT', { pageCount: null }, '#NAME?'],
    ['PAGENUM + 0', { row: { x: 1 }, params: { y: 2 }, pageNum: 4 }, 4],
    ['pagenum', { pageNum: 4 }, '#NAME?'],
    ['qty', { row: null, params: { qty: 5 } }, 5],
    ['x', { row: { x: undefined as unknown as null } }, null],
    ['x', { row: { x: { nested: 1 } as unknown as null } }, null],
    ['$p', { params: { p: [1, 2] as unknown as null } }, null],
  ])('%s in %j', (src, scope, want) => check(evaluate(src, scope), want));

  test('a row field hides the parameter, $ still reaches it', () => {
    const scope: Scope = { row: { currency: 'USD' }, params: { currency: 'EUR' } };
    expect([evaluate('currency', scope), evaluate('$currency', scope)]).toEqual(['USD', 'EUR']);
  });
});

describe('formulas as macros', () => {
  const chain = (n: number): Record<string, string> => {
    const exprs: Record<string, string> = {};
    for (let i = 1; i < n; i++) exprs[`f${i}`] = `@f${i + 1} + 1`;
    exprs[`f${n}`] = 'base';
    return exprs;
  };

  test.each<[string, Record<string, string>, Want]>([
    ['@self', { self: '@self' }, '#CYCLE?'],
    ['@self', { self: '1 + @self' }, '#CYCLE?'],
    ['@a', { a: '@b', b: '@a' }, '#CYCLE?'],
    ['@f1', chain(MAX_FORMULA_DEPTH), 10 + MAX_FORMULA_DEPTH - 1],
    ['@f1', chain(MAX_FORMULA_DEPTH + 1), '#CYCLE?'],
    ['@f2', chain(MAX_FORMULA_DEPTH + 1), 10 + MAX_FORMULA_DEPTH - 1],
    ['if(true, 1, @self)', { self: '@self' }, 1],
    ['@Self', { self: '1' }, '#NAME?'],
  ])('%s', (src, expressions, want) => check(evaluate(src, { expressions, row: { base: 10 } }), want));

  test('the formula depth of the scope counts', () => {
    const scope = (formulaDepth: number): Scope => ({ expressions: { a: '1' }, formulaDepth });
    expect(evaluate('@a', scope(MAX_FORMULA_DEPTH - 1))).toBe(1);
    check(evaluate('@a', scope(MAX_FORMULA_DEPTH)), '#CYCLE?');
    expect(evaluate('@a', scope(Number.NaN))).toBe(1);
    expect(evaluate('@a', scope(-50))).toBe(1);
  });

  test('formulas are evaluated where they are used: per row inside an aggregate', () => {
    const rows: Row[] = [{ qty: 1, price: 10 }, { qty: 2, price: 5 }, { qty: 3, price: null }];
    const scope: Scope = { expressions: { lineTotal: 'qty * price' }, aggregates: { scopeRows: rows, allRows: rows } };
    expect(evaluate('SUM(@lineTotal)', scope)).toBe(20);
    expect(evaluate('COUNT(@lineTotal)', scope)).toBe(2);
  });

  test('wide formula fan-out stays fast (values are shared within one evaluation)', () => {
    const expressions: Record<string, string> = { f8: 'x' };
    for (let i = 1; i < 8; i++) expressions[`f${i}`] = Array.from({ length: 50 }, () => `@f${i + 1}`).join(' + ');
    const started = performance.now();
    expect(evaluate('@f1', { expressions, row: { x: 1 } })).toBe(50 ** 7);
    expect(performance.now() - started).toBeLessThan(1000);
    const cyclic = { a: Array.from({ length: 100 }, () => '@a').join(' * ') };
    check(evaluate('@a', { expressions: cyclic }), '#CYCLE?');
  });
});

describe('functions', () => {
  const scope: Scope = { row: { s: 'Hello', n: -2.5, d: '2025-01-10T08:05:07' }, now: Date.UTC(2025, 0, 15, 10, 0, 0) };
  test.each<[string, Want]>([
    // if
    ['if(true, 1, 2)', 1], ['if(false, 1, 2)', 2], ['if(0, 1, 2)', 2], ["if('', 1, 2)", 2], ["if('x', 1, 2)", 1],
    ['if(null, 1, 2)', 2], ['if(true, 1, 1/0)', 1], ['if(false, 1/0, 2)', 2], ['if(1/0, 1, 2)', '#DIV/0!'],
    ['if(true, 1)', '#VALUE?'], ['if(true, 1, 2, 3)', '#VALUE?'], ['if()', '#VALUE?'], ['IF(true, 1, 2)', '#NAME?'],
    // today / now
    ['now()', '2025-01-15T10:00:00.000Z'], ['today()', '2025-01-15'], ['now(1)', '#VALUE?'], ['today(1)', '#VALUE?'],
    ["formatDate(now(), 'HH:mm')", '10:00'], ['NOW()', '#NAME?'],
    // min / max
    ['min(3, 1, 2)', 1], ['max(3, 1, 2)', 3], ['min(4)', 4], ['min()', '#VALUE?'], ['max()', '#VALUE?'],
    ['min(1, null)', '#VALUE?'], ["max(1, '2')", '#VALUE?'], ['min(1, 1/0)', '#DIV/0!'], ['max(true)', '#VALUE?'],
    // abs, round, floor, ceil
    ['abs(-3)', 3], ['abs(n)', 2.5], ['abs()', '#VALUE?'], ['abs(1, 2)', '#VALUE?'], ["abs('1')", '#VALUE?'], ['abs(null)', '#VALUE?'],
    ['round(2.5)', 3], ['round(-2.5)', -2], ['round(-2.6)', -3], ['round(1.2345, 2)', 1.23], ['round(1234.5, -2)', 1200],
    ['round(1.25, 1.9)', 1.3], ['round(1.5, null)', '#VALUE?'], ["round('1')", '#VALUE?'], ['round()', '#VALUE?'], ['round(1, 2, 3)', '#VALUE?'],
    ['floor(-1.5)', -2], ['floor(1.9)', 1], ['ceil(-1.5)', -1], ['ceil(1.1)', 2], ["floor('1')", '#VALUE?'], ['ceil()', '#VALUE?'],
    // formatNumber
    ['formatNumber(3)', '3'], ['formatNumber(2, 2)', '2.00'], ['formatNumber(2.5)', '3'], ['formatNumber(1.005, 2)', '1.00'],
    ['formatNumber(-1.5)', '-2'], ['formatNumber(1234.5678, 2)', '1234.57'], ['formatNumber(1, 2.9)', '1.00'], ['formatNumber(1, -3)', '1'],
    ['formatNumber(0.5, 200)', (0.5).toFixed(100)], ['formatNumber(1000000000000000000000)', '1e+21'],
    ["formatNumber('1')", '#VALUE?'], ["formatNumber(1, '2')", '#VALUE?'], ['formatNumber()', '#VALUE?'], ['formatNumber(1, 2, 3)', '#VALUE?'],
    // len, upper, lower, trim
    ['len(s)', 5], ["len('')", 0], ["len('\u{1F600}')", 2], ['len(5)', '#VALUE?'], ['len(null)', '#VALUE?'], ["len('a', 'b')", '#VALUE?'],
    ['upper(s)', 'HELLO'], ["upper('straße')", 'STRASSE'], ['lower(s)', 'hello'], ["lower('İ')", 'i̇'], ['upper(1)', '#VALUE?'],
    ["trim(' \t a b \\n ')", 'a b'], ["trim('\u00a0x\u2028')", 'x'], ['trim(true)', '#VALUE?'],
    // left, right
    ["left('abc', 2)", 'ab'], ["left('abc', -1)", ''], ["left('abc', 9)", 'abc'], ["left('abc', 1.9)", 'a'],
    ["right('abc', 2)", 'bc'], ["right('abc', 0)", ''], ["right('abc', 9)", 'abc'], ["right('abc', -2)", ''], ["right('abc', 0.5)", ''],
    ["left('abc')", '#VALUE?'], ["left(1, 1)", '#VALUE?'], ["left('abc', '1')", '#VALUE?'], ["right('abc', null)", '#VALUE?'],
    // contains, replace
    ["contains('Hello', 'ell')", true], ["contains('Hello', 'L')", false], ["contains('a', '')", true], ["contains('a', 1)", '#VALUE?'],
    ["replace('a-b-c', '-', '+')", 'a+b+c'], ["replace('aaa', 'aa', 'b')", 'ba'], ["replace('abc', '', '-')", 'a-b-c'],
    ["replace('', '', '-')", ''], ["replace('x', 'y', 'z')", 'x'], ["replace('$1', '$1', '$&')", '$&'],
    ["replace('a', 'a')", '#VALUE?'], ["replace('a', 'a', 1)", '#VALUE?'],
    // formatDate
    ["formatDate('2025-01-10', 'dd/MM/yyyy')", '10/01/2025'], ["formatDate('10-01-2025', 'dd')", '#VALUE?'],
    ["formatDate('2025-01-10T08:05', 'HH:mm:ss')", '08:05:00'], ["formatDate(d, 'yyyy-MM-dd HH:mm:ss')", '2025-01-10 08:05:07'],
    ["formatDate('2025-01-10 23:59:58.123Z', 'HH.mm.ss')", '23.59.58'], ["formatDate('2025-13-45', 'MM/dd')", '13/45'],
    ["formatDate('2025-01-10T8:05', 'HH:mm')", '00:00'], ["formatDate('2025-01-10x', 'yyyyy MMM')", '2025y 01M'],
    ["formatDate('2025-1-10', 'yyyy')", '#VALUE?'], ["formatDate(' 2025-01-10', 'yyyy')", '#VALUE?'],
    ["formatDate(20250110, 'yyyy')", '#VALUE?'], ["formatDate('2025-01-10')", '#VALUE?'], ["formatDate('2025-01-10', null)", '#VALUE?'],
    // the remaining argument counts and kinds
    ['len()', '#VALUE?'], ['upper()', '#VALUE?'], ["upper('a', 'b')", '#VALUE?'], ['lower(1)', '#VALUE?'], ['lower()', '#VALUE?'],
    ['trim()', '#VALUE?'], ["trim('a', 'b')", '#VALUE?'], ["contains('a')", '#VALUE?'], ["contains(1, 'a')", '#VALUE?'],
    ["right('a')", '#VALUE?'], ["right(1, 1)", '#VALUE?'], ['floor(1, 2)', '#VALUE?'], ['ceil(1, 2)', '#VALUE?'], ['floor()', '#VALUE?'],
    ["replace('a', 'b', 'c', 'd')", '#VALUE?'], ["replace(1, 'a', 'b')", '#VALUE?'], ["replace('a', null, 'b')", '#VALUE?'],
    ["formatDate('2025-01-10', 'd', 1)", '#VALUE?'], ["formatDate(null, 'yyyy')", '#VALUE?'], ['formatDate()', '#VALUE?'],
    // LOOKUP without a lookup in the scope
    ["LOOKUP('rel', 'name')", '#VALUE?'],
    // unknown names and case
    ['sum(1)', '#NAME?'], ['ABS(1)', '#NAME?'], ['nope()', '#NAME?'], ['nope(1/0)', '#NAME?'], ['$abs(1)', '#NAME?'],
    ['constructor()', '#NAME?'], ['toString(1)', '#NAME?'], ['PAGENUM()', '#NAME?'],
    // argument count first, then the first error among the arguments
    ['abs(1/0, 2)', '#VALUE?'], ["left(1/0, 'x' + 1)", '#DIV/0!'], ["left('x' + 1, 1/0)", '#TYPE?'], ['left(nope, 1)', '#NAME?'],
  ])('%s', table(scope));

  test('now() uses the current time when the scope has none', () => {
    const before = Date.now();
    const v = evaluate('now()', {});
    expect(typeof v === 'string' && Date.parse(v) >= before - 1 && Date.parse(v) <= Date.now() + 1).toBe(true);
  });

  test.each<[Date | number, Want]>([
    [new Date('2024-02-29T23:59:59.999Z'), '2024-02-29T23:59:59.999Z'],
    [0, '1970-01-01T00:00:00.000Z'],
    [Number.NaN, '#VALUE?'],
    [9e15, '#VALUE?'],
    [new Date(Number.NaN), '#VALUE?'],
  ])('now() at %s', (now, want) => check(evaluate('now()', { now }), want));

  test('LOOKUP asks the scope', () => {
    const calls: string[] = [];
    const lookup = (relation: string, field: string): Value => {
      calls.push(`${relation}.${field}`);
      return relation === 'rel-1' ? (field === 'name' ? 'Acme' : null) : { kind: 'error', text: '#NAME?' };
    };
    const scope: Scope = { lookup };
    check(evaluate("LOOKUP('rel-1', 'name')", scope), 'Acme');
    check(evaluate("LOOKUP('rel-1', 'city')", scope), null);
    check(evaluate("LOOKUP('rel-2', 'name')", scope), '#NAME?');
    check(evaluate("LOOKUP('rel-1')", scope), '#VALUE?');
    check(evaluate("LOOKUP('rel-1', 'name', 1)", scope), '#VALUE?');
    check(evaluate("LOOKUP(1, 'name')", scope), '#VALUE?');
    check(evaluate("LOOKUP('rel-1', null)", scope), '#VALUE?');
    check(evaluate("LOOKUP(1/0, nope)", scope), '#DIV/0!');
    check(evaluate("LOOKUP('r', nope)", scope), '#NAME?');
    check(evaluate("lookup('rel-1', 'name')", scope), '#NAME?');
    check(evaluate("LOOKUP('x', 'y')", { lookup: () => ({ weird: true }) as unknown as Value }), null);
    expect(calls).toEqual(['rel-1.name', 'rel-1.city', 'rel-2.name']);
  });
});

describe('aggregates', () => {
  const rows: Row[] = [{ x: 1, s: 'a' }, { x: 2, s: 'b' }, { x: null, s: 'c' }, { x: 4, s: 'd' }];
  const all: Row[] = [...rows, { x: 10 }, { x: 'ten' }];
  const band: Scope = { aggregates: { scopeRows: rows, allRows: all, runningRows: rows, runningCount: 2 }, row: { x: 100 } };
  test.each<[string, Want]>([
    ['SUM(x)', 7], ['COUNT()', 4], ['COUNT(x)', 3], ['AVG(x)', 7 / 3], ['MIN(x)', 1], ['MAX(x)', 4],
    ['SUM(x * 2) + x', 114], ['COUNT(s)', 0], ['AVG(s)', null], ['MIN(s)', null], ['MAX(s)', null], ['SUM(s)', 0],
    ['RSUM(x)', 3], ['RCOUNT()', 2], ['RCOUNT(x)', 2], ['RAVG(x)', 1.5],
    ['REPORT_SUM(x)', 17], ['REPORT_COUNT()', 6], ['REPORT_COUNT(x)', 4], ['REPORT_AVG(x)', 17 / 4],
    ['SUM()', '#VALUE?'], ['AVG()', '#VALUE?'], ['MIN()', '#VALUE?'], ['RSUM()', '#VALUE?'], ['REPORT_SUM()', '#VALUE?'],
    ['SUM(x, x)', '#VALUE?'], ['COUNT(x, x)', '#VALUE?'],
    ['SUM(SUM(x))', '#VALUE?'], ['SUM(x / (x - 2))', '#DIV/0!'], ['SUM(nope)', '#NAME?'], ['COUNT(x / 0)', '#DIV/0!'],
    ['SUM(PAGENUM)', '#NAME?'], ['SUM(1)', 4], ["SUM(if(s = 'b', 1/0, x))", '#DIV/0!'],
    ['Sum(x)', '#NAME?'], ['count()', '#NAME?'],
  ])('%s', table(band));

  test.each<[string, Scope, Want]>([
    ['SUM(x)', {}, '#VALUE?'],
    ['COUNT()', { row: { x: 1 } }, '#VALUE?'],
    ['RSUM(x)', { aggregates: { scopeRows: rows, allRows: rows } }, '#VALUE?'],
    ['RCOUNT()', { aggregates: { scopeRows: rows, allRows: rows, runningRows: null } }, '#VALUE?'],
    ['RCOUNT()', { aggregates: { scopeRows: rows, allRows: rows, runningRows: rows } }, 4],
    ['RCOUNT()', { aggregates: { scopeRows: [], allRows: [], runningRows: rows, runningCount: null } }, 4],
    ['RCOUNT()', { aggregates: { scopeRows: [], allRows: [], runningRows: rows, runningCount: 9 } }, 4],
    ['RCOUNT()', { aggregates: { scopeRows: [], allRows: [], runningRows: rows, runningCount: 0 } }, 0],
    ['RSUM(x)', { aggregates: { scopeRows: [], allRows: [], runningRows: [], runningCount: 0 } }, 0],
    ['RAVG(x)', { aggregates: { scopeRows: [], allRows: [], runningRows: [] } }, null],
    ['SUM(x)', { aggregates: { scopeRows: [], allRows: rows } }, 0],
    ['COUNT()', { aggregates: { scopeRows: [{}, {}, {}], allRows: [] } }, 3],
    ['SUM(x)', { aggregates: { scopeRows: rows, allRows: rows }, expressions: { t: 'SUM(x)' } }, 7],
    ['SUM(@t)', { aggregates: { scopeRows: rows, allRows: rows }, expressions: { t: 'SUM(x)' } }, '#VALUE?'],
    ['SUM($p * x)', { aggregates: { scopeRows: rows, allRows: rows }, params: { p: 3 } }, 21],
    ['MAX(PAGENUM * x)', { aggregates: { scopeRows: rows, allRows: rows }, pageNum: 2 }, 8],
    ['SUM(x)', { aggregates: { scopeRows: [{ x: 2 }, null, 5] as unknown as Row[], allRows: [] } }, '#NAME?'],
    ['COUNT()', { aggregates: { scopeRows: [{ x: 2 }, null, 5] as unknown as Row[], allRows: [] } }, 3],
    ['SUM(x)', { aggregates: { scopeRows: 'nope' as unknown as Row[], allRows: [] } }, 0],
  ])('%s in %j', (src, scope, want) => check(evaluate(src, scope), want));

  test('COUNT over a group of 3 rows, one with x null', () => {
    const group: Row[] = [{ x: 1 }, { x: null }, { x: 3 }];
    const scope: Scope = { aggregates: { scopeRows: group, allRows: group } };
    expect([evaluate('COUNT()', scope), evaluate('COUNT(x)', scope)]).toEqual([3, 2]);
  });

  test('the lookup keeps working inside an aggregate', () => {
    const scope: Scope = {
      aggregates: { scopeRows: rows, allRows: rows },
      lookup: (_rel, field) => (field === 'rate' ? 10 : null),
    };
    expect(evaluate("SUM(x * LOOKUP('r', 'rate'))", scope)).toBe(70);
  });
});

describe('evaluation never throws', () => {
  test.each<[string, Scope]>([
    ["replace(replace(replace(replace(replace(replace(replace(replace(replace('aaaaaaaaaa', 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa')", {}],
    ['@a', { expressions: { a: '@b + @b', b: '@c + @c', c: '@d + @d', d: '@e + @e', e: '@f + @f', f: '@g + @g', g: '@h + @h', h: 'x' }, row: { x: 'y'.repeat(1 << 20) } }],
  ])('runaway text becomes #VALUE?: %#', (src, scope) => check(evaluate(src, scope), '#VALUE?'));

  test('a sum of 200,000 terms evaluates', { timeout: 60_000 }, () => {
    expect(evaluate(Array.from({ length: 200_000 }, () => '1').join(' + '), {})).toBe(200_000);
    expect(evaluate(Array.from({ length: 200_000 }, () => 'x').join(' * ') + ' - 1', { row: { x: 1 } })).toBe(0);
    expect(evaluate(Array.from({ length: 100_000 }, () => 'true').join(' and '), {})).toBe(true);
    expect(evaluate(`min(${Array.from({ length: 200_000 }, (_, i) => String(i)).join(', ')})`, {})).toBe(0);
  });

  test('deep nesting fails to parse instead of overflowing', () => {
    check(evaluate('-'.repeat(1_000_000) + '1', {}), '#SYNTAX?');
    check(evaluate('abs('.repeat(50_000) + '1' + ')'.repeat(50_000), {}), '#SYNTAX?');
  });

  test('a non-string source or scope does not throw', () => {
    check(evaluate(undefined as unknown as string, {}), '#SYNTAX?');
    check(evaluate('x', null), '#NAME?');
    check(evaluate('x', 'scope' as unknown as Scope), '#NAME?');
    check(evaluate('@f', { expressions: { f: 42 as unknown as string } }), '#SYNTAX?');
  });
});

describe('contexts and the catalogue', () => {
  test('one context evaluates several parsed expressions in one scope', () => {
    const context = createContext({ row: { qty: 2 }, expressions: { double: 'qty * 2' }, now: 0 });
    expect(evaluateParsed(parse('@double + 1'), context)).toBe(5);
    expect(evaluateParsed(parse('today()'), context)).toBe('1970-01-01');
    check(evaluateParsed(parse('1 +'), context), '#SYNTAX?');
  });

  test('the catalogue lists every callable name once, functions in the designer order', () => {
    const names = FUNCTION_CATALOGUE.map((f) => f.name);
    expect(new Set(names).size).toBe(names.length);
    expect(names.slice(0, 16)).toEqual(['min', 'max', 'abs', 'round', 'floor', 'ceil', 'len', 'upper', 'lower', 'trim', 'left',
      'right', 'contains', 'replace', 'formatNumber', 'formatDate']);
    expect(FUNCTION_CATALOGUE.filter((f) => f.group === 'aggregate').map((f) => f.name)).toEqual(['SUM', 'MIN', 'MAX', 'AVG', 'COUNT',
      'RSUM', 'RCOUNT', 'RAVG', 'REPORT_SUM', 'REPORT_AVG', 'REPORT_COUNT']);
    for (const name of names) expect(isErrorValue(evaluate(`${name}()`, {})) ? evaluate(`${name}()`, {}) : null).not.toEqual({ kind: 'error', text: '#NAME?' });
  });
});
