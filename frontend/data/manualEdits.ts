// Editing a dataset by hand: a cell, a field, a row. Each is one "dataset.update" (or
// "dataset.removeField") step; typing in one cell merges into one step by its cell key.

import { fail, type Field, type Row, type Scalar, type ValueType } from '../model';
import {
  datasetOf, dispatchStep, type DatasetStore, type OperationResult,
} from './operationTypes';
import { firstFreeId, safeIdOf } from './safeFieldIds';

// A number as people type one: optional sign, digits with an optional point, an optional exponent.
const TYPED_NUMBER = /^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$/;

/** The cell value of entered text in a field of this type. */
export function cellValue(text: string, type: ValueType): Scalar {
  if (text === '') return null;
  if (type === 'number') return TYPED_NUMBER.test(text) ? Number(text) : text;
  if (type === 'boolean') return text === 'true';
  return text;
}

const unknownRow = (id: string, index: number) =>
  fail({ code: 'invalid-args', message: `Onbekende rij ${index} in '${id}'` });

export function editManualCell(store: DatasetStore, datasetId: string, rowIndex: number, fieldId: string, text: string): OperationResult {
  const found = datasetOf(store, datasetId);
  if (!found.ok) return found;
  const { rows, fields } = found.value;
  const field = fields.find(f => f.id === fieldId);
  if (!field) return fail({ code: 'unknown-field', message: `Onbekend veld '${fieldId}' in '${datasetId}'` });
  if (!Number.isInteger(rowIndex) || rowIndex < 0 || rowIndex >= rows.length) return unknownRow(datasetId, rowIndex);
  const value = cellValue(text, field.type);
  const next = rows.map((row, i) => (i === rowIndex ? { ...row, [fieldId]: value } : row));
  return dispatchStep(store, 'dataset.update', { id: datasetId, patch: { rows: next } }, 'history.datasetUpdate', datasetId, [],
    `cell:${datasetId}:${rowIndex}:${fieldId}`);
}

/** A new field from a caption; its id is unique among the existing ids and the safe forms of their captions. */
export function addField(store: DatasetStore, datasetId: string, caption: string, type: ValueType = 'string'): OperationResult {
  const found = datasetOf(store, datasetId);
  if (!found.ok) return found;
  const { fields, rows } = found.value;
  const taken = new Set(fields.flatMap((f, i) => [f.id, safeIdOf(f.label || f.id, i + 1)]));
  const id = firstFreeId(safeIdOf(caption, fields.length + 1), taken);
  const field: Field = caption === '' ? { id, type } : { id, label: caption, type };
  const patch = { fields: [...fields, field], rows: rows.map(row => ({ ...row, [id]: null })) };
  return dispatchStep(store, 'dataset.update', { id: datasetId, patch }, 'history.datasetUpdate', datasetId, []);
}

export function removeField(store: DatasetStore, datasetId: string, fieldId: string): OperationResult {
  return dispatchStep(store, 'dataset.removeField', { id: datasetId, fieldId }, 'history.datasetRemoveField', datasetId, []);
}

export function addRow(store: DatasetStore, datasetId: string): OperationResult {
  const found = datasetOf(store, datasetId);
  if (!found.ok) return found;
  const empty: Row = Object.fromEntries(found.value.fields.map(f => [f.id, null]));
  const patch = { rows: [...found.value.rows, empty] };
  return dispatchStep(store, 'dataset.update', { id: datasetId, patch }, 'history.datasetUpdate', datasetId, []);
}

export function removeRow(store: DatasetStore, datasetId: string, rowIndex: number): OperationResult {
  const found = datasetOf(store, datasetId);
  if (!found.ok) return found;
  const { rows } = found.value;
  if (!Number.isInteger(rowIndex) || rowIndex < 0 || rowIndex >= rows.length) return unknownRow(datasetId, rowIndex);
  const patch = { rows: rows.filter((_, i) => i !== rowIndex) };
  return dispatchStep(store, 'dataset.update', { id: datasetId, patch }, 'history.datasetUpdate', datasetId, []);
}
