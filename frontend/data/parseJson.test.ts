import { describe, expect, test } from 'vitest';
import { parseJson } from './parseJson';

describe('parseJson', () => {
  test.each([
    ['an array', '[{"a":1},{"b":"x"}]', undefined, [{ a: 1, b: null }, { a: null, b: 'x' }]],
    ['the first array member of an object', '{"meta":1,"items":[{"a":1}],"more":[{"z":1}]}', undefined, [{ a: 1 }]],
    ['a root path through objects and arrays', '{"data":{"pages":[{"rows":[{"a":2}]}]}}', 'data.pages.0.rows', [{ a: 2 }]],
    ['an empty root path as none', '[{"a":3}]', '', [{ a: 3 }]],
    ['nested values as their JSON text', '[{"a":{"b":1},"c":[1,2],"d":null}]', undefined, [{ a: '{"b":1}', c: '[1,2]', d: null }]],
  ])('reads %s', (_, text, rootPath, rows) => {
    const result = parseJson(text, rootPath);
    expect(result.ok && result.value.rows).toEqual(rows);
  });

  test('member names in order of first appearance give the fields', () => {
    const result = parseJson('[{"Naam":"a","2":1},{"x y":true,"Naam":"b"}]');
    expect(result.ok && result.value.fields).toEqual([
      { id: 'f_2', label: '2', type: 'number' },
      { id: 'Naam', label: 'Naam', type: 'string' },
      { id: 'x_y', label: 'x y', type: 'boolean' },
    ]);
  });

  test.each([
    ['{"meta":1,"items":[]}', 'data.items', 'invalid-config', "rootPath 'data.items' niet gevonden (bij 'data')"],
    ['{"data":[{"a":1}]}', 'data.5', 'invalid-config', "rootPath 'data.5' niet gevonden (bij '5')"],
    ['{"data":[]}', 'data.length', 'invalid-config', "rootPath 'data.length' niet gevonden (bij 'length')"],
    ['{"a":{"b":1}}', 'a.toString', 'invalid-config', "rootPath 'a.toString' niet gevonden (bij 'toString')"],
    ['{"meta":1}', undefined, 'invalid-json', 'geen rijen-array gevonden op top-niveau'],
    ['"text"', undefined, 'invalid-json', 'geen rijen-array gevonden'],
    ['{"a":{"b":1}}', 'a', 'invalid-json', 'doel is geen array'],
    ['[{"a":1},[1]]', undefined, 'invalid-json', 'rijen moeten objecten zijn'],
    ['[{"a":1},null]', undefined, 'invalid-json', 'rijen moeten objecten zijn'],
  ])('%s at %j fails', (text, rootPath, code, message) => {
    expect(parseJson(text, rootPath)).toEqual({ ok: false, error: { code, message } });
  });

  test('text that does not parse fails with the parser\'s message', () => {
    const result = parseJson('[{"a":1},');
    expect(result.ok).toBe(false);
    expect(!result.ok && result.error.code).toBe('invalid-json');
    expect(!result.ok && result.error.message).not.toBe('');
  });
});
