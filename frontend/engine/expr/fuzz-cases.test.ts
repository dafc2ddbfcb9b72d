// Inputs produced by bench/expr-fuzz.mjs (seed 7, `--samples`), kept as regression cases: each
// parses to its reason (or a value) and evaluates without throwing.
import { describe, expect, test } from 'vitest';
import { evaluate } from './evaluate';
import { parse } from './parse';
import { interpolate } from './template';
import { isErrorValue, toText } from './values';

describe('fuzz-found bare expressions', () => {
  test.each<[string, string, number]>([
    ['not', 'onverwacht einde van expressie', 3],
    ["$vat ( null'a' =and 2.5 ) formatDate(\ttoday( qty lower( RSUM( name len(qtyformatDatemin(constructor$1", "'$' moet door een identifier volgen", 99],
    [' or /@selfa.b (a.b  or constructor($nope )&&$__proto__ FALSE >=max( !=formatDate  or ', "keyword 'or' hier niet toegestaan", 1],
    ['> $__proto__ >- RSUM(x right( and or  / ', "onverwachte operator '>'", 0],
    ['(if(<>))!=', "onverwachte operator '<>'", 4],
    ['(name <> (SUM(@nope, @to, @to)) < sum(MAX(and, qty), (a.b)))', "')' verwacht", 32],
    ['0Null', 'overbodige tokens na expressie', 1],
    ['qtyyy\udc00y\udc00y', "onverwacht teken '\udc00'", 5],
    ['"\\{\\x\\u\\r\\n"', 'onbekende escape \\x', 3],
    ["'\\\n\\\ud800\\\n\\ '", 'onbekende escape \\\n', 1],
    ["'\\u\\\u{1F600}\\ \\x\\u'", 'onbekende escape \\u', 1],
    ['-(-(not ((-(-(-(not (-(abs(1', "')' verwacht", 28],
    ['-'.repeat(100) + '1', 'expressie te diep genest (limiet 64)', 64],
    ['len("' + 'x'.repeat(100) + ')', 'onafgesloten string', 4],
  ])('%j', (src, message, index) => {
    const r = parse(src);
    expect(r.ok ? null : [r.error.message, r.error.index]).toEqual([message, index]);
    expect(toText(evaluate(src, {}))).toBe('#SYNTAX?');
  });

  test.each<[string, unknown]>([
    ['not not not not not not not not not not true', true],
    ['----------1', 1],
    ["len('" + '\\n'.repeat(50) + "')", 50],
  ])('%j', (src, want) => expect(evaluate(src, {})).toBe(want));
});

describe('fuzz-found templates', () => {
  const scope = { row: { qty: 3, price: 7.5, name: 'item 3' }, params: { vat: 0.21, currency: 'EUR' } };
  test.each<[string, string]>([
    ['{len()}', '#VALUE?'],
    ['{not ((and = x)) / $vat * -COUNT(replace())}x}\\nx', '#SYNTAX?x}\\nx'],
    ['{"\\{\\t\\é\\\u{1F600}"}{(hasOwnProperty)}{abs(\'dd/MM/yyyy HH:mm:ss\')}{(round((x) = not @nope - @chain1))}{\'\\\u{1F600}\\\ud800\\\'\\"\\t\'}',
      '#SYNTAX?#NAME?#VALUE?#NAME?#SYNTAX?'],
    ['{0 sum(RCOUNT(1missing floor( <>, $currency AVG(}{"\\0\\\n"}', '#SYNTAX?#SYNTAX?'],
    ["{'\\\\\\n\\t\\0'}{* REPORT_AVG a.b formatDate( = . 0.1max(+ $vat}", '#SYNTAX?#SYNTAX?'],
  ])('%j', (template, want) => {
    const v = interpolate(template, scope);
    expect(isErrorValue(v) || typeof v === 'string').toBe(true);
    expect(toText(v)).toBe(want);
  });
});
