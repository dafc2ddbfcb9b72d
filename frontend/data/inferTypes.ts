// Field types from the values: each field takes the one class all its non-null values share (number,
// boolean or date), else "string"; the rows are then converted to those types.

import type { Field, Row, Scalar, ValueType } from '../model';
import { PLAIN_FORMAT, readNumber, type NumberFormat } from '../model/commands/fieldValues';
import type { Column, Table } from './types';

type ValueClass = 'number' | 'boolean' | 'date' | 'other';

const DATE = /^\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2}(\.\d{1,3})?)?(Z|[+-]\d{2}:?\d{2})?)?$/;

function classOf(value: Scalar, format: NumberFormat): ValueClass {
  if (typeof value === 'number') return 'number';
  if (typeof value === 'boolean' || value === 'true' || value === 'false') return 'boolean';
  if (typeof value !== 'string') return 'other';
  if (readNumber(value, format) !== undefined) return 'number';
  return DATE.test(value) ? 'date' : 'other';
}

/** The type of one column of `count` values; `valueAt` reads the value of row r. Numbers are read in `format`. */
export function columnType(count: number, valueAt: (r: number) => Scalar | undefined, format: NumberFormat = PLAIN_FORMAT): ValueType {
  let seen: ValueClass | undefined;
  for (let r = 0; r < count; r++) {
    const value = valueAt(r);
    if (value === null || value === undefined) continue;
    const found = classOf(value, format);
    if (seen === undefined) seen = found;
    else if (found !== seen) return 'string';
    if (seen === 'other') return 'string';
  }
  return seen === undefined || seen === 'other' ? 'string' : seen;
}

/** One value converted to a field type: empty becomes null, numeric text a number, "true" true. */
export function convertValue(value: Scalar | undefined, type: ValueType, format: NumberFormat = PLAIN_FORMAT): Scalar {
  if (value === undefined || value === null || value === '') return null;
  if (typeof value !== 'string') return value;
  if (type === 'number') return readNumber(value, format) ?? value;
  if (type === 'boolean') return value === 'true';
  return value;
}

/** The fields with their inferred types and new rows converted to them (other members kept). */
export function inferTypes(rows: readonly Row[], columns: readonly Column[]): Table {
  const fields: Field[] = columns.map(column => ({ ...column, type: columnType(rows.length, r => rows[r][column.id]) }));
  return { fields, rows: convertRows(rows, fields) };
}

/** New rows with every field's member converted to its type. */
function convertRows(rows: readonly Row[], fields: readonly Field[]): Row[] {
  return rows.map(row => {
    const out: Row = { ...row };
    for (const { id, type } of fields) out[id] = convertValue(row[id], type);
    return out;
  });
}
