// Changing a field's type after import: one "dataset.setFieldType" step that converts the stored rows.
// Text is read as numbers in the format its values show; the user is told how many values became null.

import { fail, type Row, type ValueType } from '../model';
import { convertedColumn, detectNumberFormat, type NumberFormat } from '../model/commands/fieldValues';
import { datasetOf, dispatchStep, LOCKED, type DatasetStore, type Notice, type OperationResult } from './operationTypes';

/** The number format and the count of values lost when a field of these rows becomes `type`. */
export function fieldTypeChange(rows: readonly Row[], fieldId: string, type: ValueType, delimiter?: string):
  { format: NumberFormat; lost: number } {
  const format = detectNumberFormat(rows.map(row => row[fieldId]), delimiter);
  return { format, lost: convertedColumn(rows, fieldId, type, format).lost };
}

export function setFieldType(store: DatasetStore, datasetId: string, fieldId: string, type: ValueType): OperationResult {
  if (store.dataLocked) return fail(LOCKED);
  const found = datasetOf(store, datasetId);
  if (!found.ok) return found;
  const dataset = found.value;
  const delimiter = dataset.source?.kind === 'csv' ? dataset.source.delimiter : undefined;
  const { format, lost } = fieldTypeChange(dataset.rows, fieldId, type, delimiter);
  const notices: Notice[] = lost > 0 ? [{ key: 'data.typeLost', values: { n: lost } }] : [];
  return dispatchStep(store, 'dataset.setFieldType', { id: datasetId, fieldId, type, format }, 'history.fieldType', datasetId, notices);
}
