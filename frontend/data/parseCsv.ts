// CSV text to a typed table. Lines end at CR LF, CR or LF; a double quote opens a quoted stretch anywhere
// in a cell, and a stretch never runs past its line. The first line names the columns; missing and
// empty cells become null, surplus cells are dropped. A leading byte order mark is not part of the text.
// Numbers are read in the format asked for, or the one the cells show ("549,0" in a Dutch file is 549);
// a type asked for a field replaces the inferred one, and cells that do not read as it become null.

import { fail, ok, type Field, type Result, type Row, type ValueType } from '../model';
import { convertedValue, detectNumberFormat, type NumberFormat } from '../model/commands/fieldValues';
import { checkDelimiter, detectDelimiter } from './csvDelimiter';
import { dataError, type DataError } from './errors';
import { columnType, convertValue } from './inferTypes';
import { safeColumns } from './safeFieldIds';
import type { Column, Table } from './types';

const LINE_END = /\r\n|\r|\n/;

/** The cells of one line. Inside a quoted stretch "" is one quote and a single " closes the stretch. */
export function splitCsvLine(line: string, delimiter: string): string[] {
  if (!line.includes('"')) return line.split(delimiter);
  const cells: string[] = [];
  let cell = '';
  let i = 0;
  for (;;) {
    const quote = line.indexOf('"', i);
    const end = line.indexOf(delimiter, i);
    if (end >= 0 && (quote < 0 || end < quote)) {
      cells.push(cell + line.slice(i, end));
      cell = '';
      i = end + 1;
      continue;
    }
    if (quote < 0) {
      cells.push(cell + line.slice(i));
      return cells;
    }
    // A quoted stretch: copy up to each quote; a doubled one stands for itself, a single one closes.
    cell += line.slice(i, quote);
    i = quote + 1;
    for (;;) {
      const close = line.indexOf('"', i);
      if (close < 0) {
        cell += line.slice(i);
        i = line.length;
        break;
      }
      const doubled = line.charCodeAt(close + 1) === 34;
      cell += line.slice(i, doubled ? close + 1 : close);
      i = doubled ? close + 2 : close + 1;
      if (!doubled) break;
    }
  }
}

function linesOf(text: string): string[] {
  const lines = (text.charCodeAt(0) === 0xfeff ? text.slice(1) : text).split(LINE_END);
  if (lines[lines.length - 1] === '') lines.pop();
  return lines;
}

export interface CsvOptions {
  /** Absent: detected from the cells. */
  numberFormat?: NumberFormat;
  /** Types chosen by field id in place of the inferred ones. */
  types?: Readonly<Record<string, ValueType>>;
}

export function parseCsv(text: string, delimiter?: string, options: CsvOptions = {}): Result<Table, DataError> {
  const lines = linesOf(text);
  const chosen = delimiter === undefined ? detectDelimiter(lines[0] ?? '') : checkDelimiter(delimiter);
  if (typeof chosen !== 'string') return fail(chosen);
  if (lines.length === 0) return fail(dataError('invalid-csv', 'CSV bevat geen rijen'));
  const columns = safeColumns(splitCsvLine(lines[0], chosen));
  const cells: string[][] = new Array(lines.length - 1);
  for (let l = 1; l < lines.length; l++) cells[l - 1] = splitCsvLine(lines[l], chosen);
  const format = options.numberFormat ?? detectNumberFormat(cells.flat(), chosen);
  return ok(typedTable(columns, cells, format, options.types ?? {}));
}

// Types are inferred on the cells before any row exists, so every row is built once, already converted;
// an empty cell counts as null there, as it will in the row.
function typedTable(columns: Column[], cells: string[][], format: NumberFormat, types: Readonly<Record<string, ValueType>>): Table {
  const chosen = (id: string) => (Object.hasOwn(types, id) ? types[id] : undefined);
  const fields: Field[] = columns.map((column, c) => ({
    ...column, type: chosen(column.id) ?? columnType(cells.length, r => cells[r][c] || null, format),
  }));
  const convert = fields.map(field => (chosen(field.id) ? 'asked' : 'inferred'));
  let lost = 0;
  // Every row starts as a copy of one shape that already holds every field, which is much cheaper than
  // growing each row member by member.
  const shape: Row = Object.fromEntries(fields.map(field => [field.id, null]));
  const rows: Row[] = new Array(cells.length);
  for (let r = 0; r < cells.length; r++) {
    const line = cells[r];
    const row: Row = { ...shape };
    for (let c = 0; c < fields.length; c++) {
      if (convert[c] === 'inferred') {
        row[fields[c].id] = convertValue(line[c], fields[c].type, format);
        continue;
      }
      const value = convertedValue(line[c], fields[c].type, format);
      if (value === undefined) lost++;
      row[fields[c].id] = value ?? null;
    }
    rows[r] = row;
  }
  return { fields, rows, numberFormat: format, lost };
}
