import { describe, expect, test } from 'vitest';
import { parseCsv, splitCsvLine, type CsvOptions } from './parseCsv';
import { detectDelimiter } from './csvDelimiter';
import { inferTypes } from './inferTypes';

const table = (text: string, delimiter?: string, options?: CsvOptions) => {
  const result = parseCsv(text, delimiter, options);
  if (!result.ok) throw new Error(result.error.message);
  return result.value;
};

describe('columns', () => {
  test('the header line is split on the detected delimiter and made into safe, unique ids', () => {
    expect(table('Order no;Amount;2nd;;Amount\n').fields).toEqual([
      { id: 'Order_no', label: 'Order no', type: 'string' },
      { id: 'Amount', label: 'Amount', type: 'string' },
      { id: 'f_2nd', label: '2nd', type: 'string' },
      { id: 'field4', type: 'string' },
      { id: 'Amount_2', label: 'Amount', type: 'string' },
    ]);
  });

  test.each([
    ['a,b;c;d', ';'],
    ['a\tb\tc,d', '\t'],
    ['"a;b;c",d', ','],
    ['a;b,c', ','],
    ['abc', ','],
  ])('the first line %j detects %j', (header, want) => expect(detectDelimiter(header)).toBe(want));

  test.each([
    ['Prijs (€)', 'Prijs____'], ['é', '_'], ['😀x', '_x'], ['1a', 'f_1a'], ['__proto__', '__proto___2'],
  ])('the name %j becomes the id %j', (name, id) => expect(table(`${name}\n`).fields[0].id).toBe(id));

  test('a byte order mark does not become part of the first name', () => {
    expect(table('\uFEFFid,naam\n1,a').fields.map(f => f.label)).toEqual(['id', 'naam']);
  });
});

describe('cells and rows', () => {
  test.each([
    ['"a ""b"" c"', ['a "b" c']],
    ['x"y,z"w,v', ['xy,zw', 'v']],
    ['"open,no close', ['open,no close']],
    ['a,"",b', ['a', '', 'b']],
    ['"a"b"c"', ['abc']],
  ])('the line %j splits into %j', (line, want) => expect(splitCsvLine(line, ',')).toEqual(want));

  test('mixed line ends, empty cells, ragged rows and an empty line in the middle', () => {
    expect(table('a,b\r\n1,\r2,3,4\n\n5\r\n').rows).toEqual([
      { a: 1, b: null }, { a: 2, b: 3 }, { a: null, b: null }, { a: 5, b: null },
    ]);
  });

  test('a quote left open ends with its line; the next line is a row of its own', () => {
    expect(table('a,b\n"x,y\n1,2').rows).toEqual([{ a: 'x,y', b: null }, { a: '1', b: 2 }]);
  });

  test('a header line alone gives fields and no rows', () => {
    expect(table('a,b\n').rows).toEqual([]);
  });

  test.each([
    ['', undefined, 'invalid-csv', 'CSV bevat geen rijen'],
    ['\uFEFF', undefined, 'invalid-csv', 'CSV bevat geen rijen'],
    ['a|b', '|', 'invalid-config', "onbekende delimiter '|'"],
  ])('%j with delimiter %j fails', (text, delimiter, code, message) => {
    expect(parseCsv(text, delimiter)).toEqual({ ok: false, error: { code, message } });
  });
});

describe('type inference', () => {
  test.each([
    ['numbers and an empty cell', ['1', '2.5', null], 'number', [1, 2.5, null]],
    ['a number and a word', ['1', 'x'], 'string', ['1', 'x']],
    ['true and false', ['true', 'false'], 'boolean', [true, false]],
    ['dates with and without time', ['2025-01-10', '2025-01-10T08:30:00.5+01:00'], 'date', ['2025-01-10', '2025-01-10T08:30:00.5+01:00']],
    ['a date and a number', ['2025-01-10', '3'], 'string', ['2025-01-10', '3']],
    ['negative and leading-zero numbers', ['-3', '007'], 'number', [-3, 7]],
    ['numbers in other forms', ['1e3', '.5', '1,5'], 'string', ['1e3', '.5', '1,5']],
    ['JSON numbers and booleans', [3, 'true', false], 'string', [3, 'true', false]],
    ['JSON booleans and their text', [true, 'false'], 'boolean', [true, false]],
    ['the empty string', ['', '1'], 'string', [null, '1']],
    ['nothing but nulls', [null, null], 'string', [null, null]],
  ])('%s', (_, values, type, converted) => {
    const rows = values.map(v => ({ v }));
    const result = inferTypes(rows, [{ id: 'v' }]);
    expect(result.fields).toEqual([{ id: 'v', type }]);
    expect(result.rows.map(r => r.v)).toEqual(converted);
    expect(rows.map(r => r.v)).toEqual(values);
  });
});

describe('numbers as the file writes them', () => {
  // The shapes of a Dutch export: semicolons, dates, decimal commas, grouping points, accents, an empty cell.
  const dutch = 'Datum;Regio;Prijs;Omzet;Actief\n2025-01-10;Noord;549,0;1.234,50;true\n2025-01-11;Zuidé;12,75;;false\n2025-01-12;Oost;3;2.514.720,00;true\n';

  test('a semicolon file with decimal commas gives numbers, and says which format it read', () => {
    const result = table(dutch);
    expect(result.fields.map(f => f.type)).toEqual(['date', 'string', 'number', 'number', 'boolean']);
    expect(result.rows.map(r => [r.Prijs, r.Omzet])).toEqual([[549, 1234.5], [12.75, null], [3, 2514720]]);
    expect(result.numberFormat).toBe('1.234,5');
  });

  test('a format asked for wins over detection: read with decimal points the amounts stay text', () => {
    const result = table(dutch, undefined, { numberFormat: '1234.5' });
    expect(result.fields.map(f => f.type)).toEqual(['date', 'string', 'string', 'string', 'boolean']);
    expect(result.rows[0].Prijs).toBe('549,0');
  });

  test('a type asked for replaces the inferred one; cells that do not read as it become null and are counted', () => {
    const result = table('nr,code,wanneer\n1,A1,10-01-2025\n2,7,nooit\n', ',', { types: { code: 'number', wanneer: 'date', nr: 'string' } });
    expect(result.fields.map(f => f.type)).toEqual(['string', 'number', 'date']);
    expect(result.rows).toEqual([{ nr: '1', code: null, wanneer: '2025-01-10' }, { nr: '2', code: 7, wanneer: null }]);
    expect(result.lost).toBe(2);
  });
});
