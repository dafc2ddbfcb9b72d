import { describe, expect, test } from 'vitest';
import type { Parameter, Scalar } from '../model';
import { needsParameterDialog, readEntry, renderParameters, startEntry, type ParameterEntry } from './parameterValues';

const param = (name: string, over: Partial<Parameter> = {}): Parameter =>
  ({ id: `p-${name}`, name, type: 'string', required: false, ...over });
const memory = (values: Record<string, Scalar>) => (name: string) => (Object.hasOwn(values, name) ? values[name] : undefined);

describe('when the parameter dialog asks first', () => {
  test.each([
    ['no parameters', [], {}, false],
    ['optional without default', [param('a')], {}, false],
    ['required without default', [param('a', { required: true })], {}, true],
    ['required with null default', [param('a', { required: true, defaultValue: null })], {}, true],
    ['required with default', [param('a', { required: true, defaultValue: 0 })], {}, false],
    ['required, remembered', [param('a', { required: true })], { a: 'x' }, false],
    ['required, remembered as empty', [param('a', { required: true })], { a: null }, true],
    ['remembered under another name', [param('a', { required: true })], { b: 'x' }, true],
  ] as [string, Parameter[], Record<string, Scalar>, boolean][])('%s', (_, parameters, values, want) => {
    expect(needsParameterDialog(parameters, memory(values))).toBe(want);
  });
});

test('a render uses the defaults with the remembered values over them', () => {
  const parameters = [param('a', { defaultValue: 'A' }), param('b', { defaultValue: 2, type: 'number' }), param('c')];
  expect(renderParameters(parameters, memory({ b: 5, stale: 'x' }))).toEqual({ a: 'A', b: 5, c: null });
  expect(renderParameters(parameters, memory({ a: null }))).toEqual({ a: null, b: 2, c: null });
});

describe('dialog entries', () => {
  test.each([
    [param('s', { defaultValue: 'x' }), {}, 'x'],
    [param('s', { defaultValue: 'x' }), { s: 'y' }, 'y'],
    [param('n', { type: 'number', defaultValue: 3 }), {}, '3'],
    [param('n', { type: 'number' }), {}, ''],
    [param('b', { type: 'boolean', defaultValue: true }), {}, true],
    [param('b', { type: 'boolean', defaultValue: true }), { b: false }, false],
    [param('b', { type: 'boolean' }), {}, false],
  ] as [Parameter, Record<string, Scalar>, ParameterEntry][])('%j starts from %j', (p, values, want) => {
    expect(startEntry(p, memory(values))).toBe(want);
  });

  test.each([
    ['boolean', true, true], ['boolean', false, false],
    ['string', '', null], ['string', ' a ', ' a '], ['date', '2026-12-15', '2026-12-15'],
    ['number', '', null], ['number', '  ', null], ['number', '12.5', 12.5], ['number', '-3', -3],
    ['number', 'abc', null], ['number', '1e999', null], ['number', 'Infinity', null],
  ] as [Parameter['type'], ParameterEntry, Scalar][])('%s entry %j reads as %j', (type, entry, want) => {
    expect(readEntry(param('p', { type }), entry)).toBe(want);
  });
});
