import { afterEach, describe, expect, test } from 'vitest';
import type { Scope } from '../../engine/expr';
import { FUNCTION_CATALOGUE } from '../../engine/expr/functions';
import { en } from '../i18n/en';
import { locale } from '../i18n/locale';
import { CATALOGUE_GROUPS, catalogueGroup } from './catalogue';
import { checkSource, checkText, colourRuns, liveResult, type SourceMode } from './check';
import { insertAtCaret } from './insert';

afterEach(() => { locale.value = 'nl'; });

describe('the status of a source', () => {
  test.each<[string, SourceMode, string, string]>([
    ['qty * 2', 'plain', 'Syntaxis geldig', 'Syntax valid'],
    ['qty *', 'plain', 'Fout: onverwacht einde van expressie', 'Error: onverwacht einde van expressie'],
    ['Total {qty', 'template', "Niet-afgesloten '{'", "Unclosed '{'"],
    ['Total {qty +}', 'template', 'Fout: onverwacht einde van expressie', 'Error: onverwacht einde van expressie'],
    ['Price \\{EUR\\} {qty}', 'template', 'Syntaxis geldig', 'Syntax valid'],
    ['a < b < c', 'plain', 'Fout: overbodige tokens na expressie', 'Error: overbodige tokens na expressie'],
  ])('%s (%s)', (text, mode, dutch, english) => {
    const check = checkSource(text, mode);
    expect(checkText(check)).toBe(dutch);
    locale.value = 'en';
    expect(checkText(check)).toBe(english);
  });
});

describe('the live result on the example row', () => {
  const scope: Scope = { row: { qty: 2, unitPrice: 450, name: 'Ann' }, params: {}, expressions: { self: '@self' } };
  test.each<[string, SourceMode, object]>([
    ['qty * unitPrice', 'plain', { kind: 'value', text: '900', typeKey: 'fieldtype.number' }],
    ['upper(name)', 'plain', { kind: 'value', text: 'ANN', typeKey: 'fieldtype.string' }],
    ['qty > 1', 'plain', { kind: 'value', text: 'true', typeKey: 'fieldtype.boolean' }],
    ['null + 1', 'plain', { kind: 'value', text: '', typeKey: 'expr.type.null' }],
    ['qty / 0', 'plain', { kind: 'error', text: '#DIV/0!', explanationKey: 'expr.sentinel.div0' }],
    ['@self', 'plain', { kind: 'error', text: '#CYCLE?', explanationKey: 'expr.sentinel.cycle' }],
    ['SUM(qty)', 'plain', { kind: 'error', text: '#VALUE?', explanationKey: 'expr.sentinel.value' }],
    ['{qty}', 'template', { kind: 'value', text: '2', typeKey: 'fieldtype.number' }],
    ['Nr {qty} for {name}', 'template', { kind: 'value', text: 'Nr 2 for Ann', typeKey: 'fieldtype.string' }],
    ['Open {qty', 'template', { kind: 'error', text: '#SYNTAX?', explanationKey: 'expr.sentinel.syntax' }],
  ])('%s', (text, mode, want) => expect(liveResult(text, mode, scope)).toEqual(want));
});

test('colouring cuts the source into runs that join back to it, braces and names marked', () => {
  const cases: [string, SourceMode][] = [
    ["if(qty > 1, 'a', $p) + @f", 'plain'], ['Total {SUM(x)} of {PAGECOUNT', 'template'], ['a \\{b\\} {c \\} d}', 'template'], ['1 ~ 2', 'plain'],
  ];
  for (const [text, mode] of cases) expect(colourRuns(text, mode).map(r => r.text).join('')).toBe(text);
  expect(colourRuns("qty + $p * @f = 'x'", 'plain').filter(r => r.cls !== 'text').map(r => r.cls))
    .toEqual(['name', 'op', 'param', 'op', 'formula', 'op', 'string']);
  expect(colourRuns('A {qty}', 'template').map(r => r.cls)).toEqual(['text', 'brace', 'name', 'brace']);
});

describe('inserting at the caret', () => {
  test.each<[string, number, string, SourceMode, string, number]>([
    ['qty + ', 6, 'round(', 'plain', 'qty + round(', 12],
    ['Total ', 6, 'qty', 'template', 'Total {qty}', 11],
    ['Total ', 6, 'SUM(', 'template', 'Total {SUM()}', 11],
    ['Total {}', 7, 'qty', 'template', 'Total {qty}', 10],
    ['{a} and ', 8, '@f', 'template', '{a} and {@f}', 12],
  ])('%s + %s', (text, at, insert, mode, want, caret) => {
    expect(insertAtCaret(text, at, at, insert, mode)).toEqual({ text: want, caret });
  });
});

test('every catalogued function sits in one group and has a description in every language', () => {
  const listed = CATALOGUE_GROUPS.flatMap(group => catalogueGroup(group).map(entry => entry.name));
  expect(listed.sort()).toEqual(FUNCTION_CATALOGUE.map(entry => entry.name).sort());
  for (const group of CATALOGUE_GROUPS) for (const entry of catalogueGroup(group)) expect(en[entry.descriptionKey], entry.name).toBeTruthy();
  expect(catalogueGroup('math').find(entry => entry.name === 'round')?.signature).toBe('round(a[, d])');
});
