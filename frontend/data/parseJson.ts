// JSON text to a typed table: the rows are the objects of the array at `rootPath`, or of the top value
// (an array, or the first array member of an object). Nested values are kept as their JSON text.

import type { Row, Scalar } from '../model';
import { fail, ok, type Result } from '../model';
import { dataError, type DataError } from './errors';
import { inferTypes } from './inferTypes';
import { followRootPath } from './rootPath';
import { safeColumns } from './safeFieldIds';
import type { Table } from './types';

type JsonObject = Record<string, unknown>;

const isObject = (value: unknown): value is JsonObject =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

function parsed(text: string): Result<unknown, DataError> {
  try {
    return ok(JSON.parse(text));
  } catch (error) {
    return fail(dataError('invalid-json', error instanceof Error ? error.message : String(error)));
  }
}

function rowsTarget(top: unknown, rootPath: string | undefined): Result<unknown, DataError> {
  if (rootPath) {
    const at = followRootPath(top, rootPath);
    return at.found ? ok(at.value)
      : fail(dataError('invalid-config', `rootPath '${rootPath}' niet gevonden (bij '${at.segment}')`));
  }
  if (Array.isArray(top)) return ok(top);
  if (!isObject(top)) return fail(dataError('invalid-json', 'geen rijen-array gevonden'));
  const first = Object.values(top).find(Array.isArray);
  return first ? ok(first) : fail(dataError('invalid-json', 'geen rijen-array gevonden op top-niveau'));
}

const scalarOf = (value: unknown): Scalar =>
  value === null || typeof value === 'string' || typeof value === 'number' || typeof value === 'boolean'
    ? value : JSON.stringify(value);

/** Rows keyed by safe ids of the member names, in order of first appearance. */
function table(objects: readonly JsonObject[]): Table {
  const names = new Map<string, number>();
  for (const object of objects) for (const name of Object.keys(object)) if (!names.has(name)) names.set(name, names.size);
  const columns = safeColumns([...names.keys()]);
  const rows = objects.map(object => {
    const row: Row = {};
    for (const name of Object.keys(object)) row[columns[names.get(name)!].id] = scalarOf(object[name]);
    return row;
  });
  return inferTypes(rows, columns);
}

export function parseJson(text: string, rootPath?: string): Result<Table, DataError> {
  const top = parsed(text);
  if (!top.ok) return top;
  const target = rowsTarget(top.value, rootPath);
  if (!target.ok) return target;
  if (!Array.isArray(target.value)) return fail(dataError('invalid-json', 'doel is geen array'));
  if (!target.value.every(isObject)) return fail(dataError('invalid-json', 'rijen moeten objecten zijn'));
  return ok(table(target.value));
}
