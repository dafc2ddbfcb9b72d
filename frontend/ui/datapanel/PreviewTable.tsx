// A small table of rows under their fields, each heading with its type; used by the import dialog and
// the REST wizard's preview.

import type { Field, Row, Scalar } from '../../model';
import { TypeIcon } from './TypeIcon';

export const cellText = (value: Scalar | undefined): string => (value === null || value === undefined ? '' : String(value));

export function PreviewTable({ fields, rows, testId }: { fields: readonly Field[]; rows: readonly Row[]; testId?: string }) {
  return (
    <div class="dp-table-wrap">
      <table class="dp-table" data-testid={testId}>
        <thead>
          <tr>{fields.map(field => <th key={field.id} scope="col"><TypeIcon type={field.type} /> {field.label || field.id}</th>)}</tr>
        </thead>
        <tbody>
          {rows.map((row, i) => <tr key={i}>{fields.map(field => <td key={field.id}>{cellText(row[field.id])}</td>)}</tr>)}
        </tbody>
      </table>
    </div>
  );
}
