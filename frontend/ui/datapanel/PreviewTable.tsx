// A small table of rows under their fields, each heading with its type; used by the import dialog and
// the REST wizard's preview.

import type { Field, Row, Scalar, ValueType } from '../../model';
import { TypeIcon, TypeSelect } from './TypeIcon';

export const cellText = (value: Scalar | undefined): string => (value === null || value === undefined ? '' : String(value));

/** With `onType`, each heading offers the field's type for change. */
export function PreviewTable({ fields, rows, testId, onType }: {
  fields: readonly Field[]; rows: readonly Row[]; testId?: string; onType?(fieldId: string, type: ValueType): void;
}) {
  return (
    <div class="dp-table-wrap">
      <table class="dp-table" data-testid={testId}>
        <thead>
          <tr>{fields.map(field => (
            <th key={field.id} scope="col">
              {onType ? <TypeSelect type={field.type} fieldName={field.label || field.id} testId={`preview-type-${field.id}`}
                onType={type => onType(field.id, type)} /> : <TypeIcon type={field.type} />} {field.label || field.id}
            </th>
          ))}</tr>
        </thead>
        <tbody>
          {rows.map((row, i) => <tr key={i}>{fields.map(field => <td key={field.id}>{cellText(row[field.id])}</td>)}</tr>)}
        </tbody>
      </table>
    </div>
  );
}
