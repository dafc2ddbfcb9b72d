import { describe, expect, test } from 'vitest';
import { checkTemplate, interpolate, splitTemplate } from './template';
import type { Scope, TemplateSegment, Value } from './types';
import { isErrorValue, toText } from './values';

/** Segments as compact tuples: ['lit', text, start, end] or ['expr', src, start, end]. */
function segments(template: string): [string, string, number, number][] {
  return splitTemplate(template).segments.map((s: TemplateSegment) =>
    s.kind === 'literal' ? ['lit', s.text, s.start, s.end] : ['expr', s.src, s.start, s.end]);
}

describe('splitTemplate', () => {
  test.each<[string, [string, string, number, number][], boolean]>([
    ['', [], false],
    ['plain', [['lit', 'plain', 0, 5]], false],
    ['{qty}', [['expr', 'qty', 1, 4]], false],
    ['Page {PAGENUM} of {PAGECOUNT}', [['lit', 'Page ', 0, 5], ['expr', 'PAGENUM', 6, 13], ['lit', ' of ', 14, 18], ['expr', 'PAGECOUNT', 19, 28]], false],
    ['{a}{b}', [['expr', 'a', 1, 2], ['expr', 'b', 4, 5]], false],
    ['{}', [['expr', '', 1, 1]], false],
    ['Price \\{EUR\\}', [['lit', 'Price {EUR}', 0, 13]], false],
    ['a\\\\b', [['lit', 'a\\b', 0, 4]], false],
    ['a\\nb\\', [['lit', 'a\\nb\\', 0, 5]], false], // other backslashes are literal
    ['x } y', [['lit', 'x } y', 0, 5]], false], // a lone closing brace is literal
    ['\\\\{x}', [['lit', '\\', 0, 2], ['expr', 'x', 3, 4]], false], // an escaped backslash, then a real brace
    ["{'a\\}b'}", [['expr', "'a}b'", 1, 7]], false], // \} inside braces is a closing brace
    ["{'a\\\\'}", [['expr', "'a\\\\'", 1, 6]], false], // other escapes go on whole to the tokeniser
    ["{'\\\\}'}", [['expr', "'\\\\", 1, 4], ['lit', "'}", 5, 7]], false],
    ['{ {x} }', [['expr', ' {x', 1, 4], ['lit', ' }', 5, 7]], false], // braces do not nest
    ['Open {qty', [['lit', 'Open ', 0, 5], ['expr', 'qty', 6, 9]], true],
    ['{', [['expr', '', 1, 1]], true],
    ['a{b\\}', [['lit', 'a', 0, 1], ['expr', 'b}', 2, 5]], true],
    ['{a} {b', [['expr', 'a', 1, 2], ['lit', ' ', 3, 4], ['expr', 'b', 5, 6]], true],
  ])('%j', (template, want, unterminated) => {
    expect(segments(template)).toEqual(want);
    expect(splitTemplate(template).unterminated).toBe(unterminated);
  });
});

describe('interpolate', () => {
  const scope: Scope = {
    row: { qty: 2, unitPrice: 450, name: 'Widget', braces: '{qty}', nothing: null },
    params: { currency: 'EUR' },
    pageNum: 1,
    pageCount: 3,
  };
  const show = (v: Value): unknown => (isErrorValue(v) ? `error ${v.text}` : v);
  test.each<[string, unknown]>([
    ['', ''],
    ['plain text', 'plain text'],
    ['{qty}', 2],
    ['{ qty }', 2],
    ['{qty * unitPrice}', 900],
    ['{0.1 + 0.2}', 0.30000000000000004],
    ['{nothing}', null],
    ['{qty > 1}', true],
    ['{1/0}', 'error #DIV/0!'],
    ['{}', 'error #SYNTAX?'],
    ['{qty} pcs', '2 pcs'],
    ['Page {PAGENUM} of {PAGECOUNT}', 'Page 1 of 3'],
    ['{name}: {qty} x {formatNumber(unitPrice, 2)} {$currency}', 'Widget: 2 x 450.00 EUR'],
    ['[{nothing}]', '[]'],
    ['{true}/{false}', 'true/false'],
    ['Total {1/0}', 'Total #DIV/0!'],
    ['a{}b', 'a#SYNTAX?b'],
    ['Price \\{EUR\\}', 'Price {EUR}'],
    ['\\{qty\\} = {qty}', '{qty} = 2'],
    ["{'\\{' + name + '\\}'}", '{Widget}'],
    ["{'a\\}b'}", 'a}b'],
    ["{'tab\\there'}", 'tab\there'],
    ['{braces}', '{qty}'], // a value is not interpolated again
    ['Open {qty', 'error #SYNTAX?'],
    ['{', 'error #SYNTAX?'],
    ['{qty} and {', 'error #SYNTAX?'],
    ['{{qty}}', '#SYNTAX?}'], // the expression is "{qty", then a literal "}"
  ])('%j', (template, want) => {
    expect(show(interpolate(template, scope))).toEqual(want);
  });

  test('an aggregate without aggregate rows prints #VALUE?', () => {
    expect(interpolate('Total {SUM(x)}', {})).toBe('Total #VALUE?');
    expect(toText(interpolate('{SUM(x)}', {}))).toBe('#VALUE?');
  });

  test('now() agrees with itself across segments', () => {
    const v = interpolate('{now()}|{now()}', {});
    expect(typeof v === 'string' && v.split('|')[0] === v.split('|')[1]).toBe(true);
  });

  test('a runaway template gives #VALUE? instead of throwing', () => {
    const big = 'x'.repeat(1 << 20);
    expect(show(interpolate('{s}'.repeat(20), { row: { s: big } }))).toBe('error #VALUE?');
  });
});

describe('checkTemplate', () => {
  test.each<[string, unknown]>([
    ['', null],
    ['Page {PAGENUM}', null],
    ['Open {qty', ["Niet-afgesloten '{'", 5]],
    ['a {1 +} b', ['onverwacht einde van expressie', 6]],
    ['{x ! y}', ["onverwacht teken '!'", 3]],
    ['\\{not an expression', null],
  ])('%j', (template, want) => {
    const r = checkTemplate(template);
    expect(r.ok ? null : [r.error.message, r.error.index]).toEqual(want);
  });
});
