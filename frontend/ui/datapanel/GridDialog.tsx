// A dataset's rows as a grid. A manual dataset is edited here: cells, rows and fields, each change one
// store command (typing in one cell is one undo step). Other datasets and locked data are only shown, but
// any field's type may change unless data is locked: the rows are converted and the loss is reported.

import { useState } from 'preact/hooks';
import { documentRevision, documentStore } from '../../bridge/session';
import { addField, addRow, editManualCell, removeField, removeRow, type OperationResult } from '../../data';
import { setFieldType } from '../../data/fieldType';
import type { Field, Scalar, ValueType } from '../../model';
import { translate, translateCount } from '../i18n/translate';
import { Dialog } from './Dialog';
import { panelStore } from './panelStore';
import { cellText } from './PreviewTable';
import { reportOutcome } from './report';
import { TypeIcon, TypeSelect, VALUE_TYPES } from './TypeIcon';

// Read-only grids show this many rows; a loaded dataset may hold ten thousand.
const SHOWN_READ_ONLY = 200;

const quiet = (outcome: OperationResult) => { if (!outcome.ok) reportOutcome(outcome); };

export function GridDialog({ datasetId, locked, onClose }: { datasetId: string; locked: boolean; onClose(): void }) {
  void documentRevision.value;
  const dataset = documentStore.doc?.datasets.find(candidate => candidate.id === datasetId);
  const [caption, setCaption] = useState('');
  const [type, setType] = useState<ValueType>('string');
  if (!dataset) return null;
  const editable = dataset.kind === 'manual' && !locked;
  const rows = editable ? dataset.rows : dataset.rows.slice(0, SHOWN_READ_ONLY);

  const newField = () => {
    if (caption.trim() === '') return;
    quiet(addField(panelStore, dataset.id, caption.trim(), type));
    setCaption('');
  };

  return (
    <Dialog title={dataset.name} onCancel={onClose} wide testId="grid-dialog"
      actions={<button type="button" class="dp-button is-primary" onClick={onClose}>{translate('library.close')}</button>}>
      <p class="dp-hint">
        {translateCount('data.datasetRows', dataset.rows.length)}
        {!editable && ` · ${translate('data.gridReadonly')}`}
      </p>
      <div class="dp-table-wrap dp-grid-wrap">
        <table class="dp-table dp-grid" data-testid="grid">
          <thead>
            <tr>
              {dataset.fields.map(field => (
                <th key={field.id} scope="col">
                  <span class="dp-grid-head">
                    {locked ? <TypeIcon type={field.type} /> : (
                      <TypeSelect type={field.type} fieldName={field.label || field.id} testId={`grid-type-${field.id}`}
                        onType={next => reportOutcome(setFieldType(panelStore, dataset.id, field.id, next))} />
                    )} {field.label || field.id}
                    {editable && (
                      <button type="button" class="tool dp-mini" title={translate('data.removeField')}
                        aria-label={`${translate('data.removeField')}: ${field.label || field.id}`}
                        onClick={() => quiet(removeField(panelStore, dataset.id, field.id))}>×</button>
                    )}
                  </span>
                </th>
              ))}
              {editable && <th class="dp-grid-tools" />}
            </tr>
          </thead>
          <tbody>
            {rows.map((row, r) => (
              <tr key={r}>
                {dataset.fields.map(field => (
                  <td key={field.id}>
                    {editable ? <CellInput value={row[field.id] ?? null} field={field} label={`${field.label || field.id} ${r + 1}`}
                      onText={text => quiet(editManualCell(panelStore, dataset.id, r, field.id, text))} /> : cellText(row[field.id])}
                  </td>
                ))}
                {editable && (
                  <td class="dp-grid-tools">
                    <button type="button" class="tool dp-mini" title={translate('data.removeRow')} aria-label={`${translate('data.removeRow')} ${r + 1}`}
                      onClick={() => quiet(removeRow(panelStore, dataset.id, r))}>×</button>
                  </td>
                )}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {editable && (
        <div class="dp-grid-bar">
          <button type="button" class="dp-button" onClick={() => quiet(addRow(panelStore, dataset.id))}
            disabled={dataset.fields.length === 0} data-testid="grid-add-row">{translate('data.addRow')}</button>
          <span class="dp-spacer" />
          <input value={caption} placeholder={translate('data.fieldName')} aria-label={translate('data.fieldName')} data-testid="grid-field-name"
            onInput={event => setCaption(event.currentTarget.value)} onKeyDown={event => { if (event.key === 'Enter') newField(); }} />
          <select value={type} aria-label={translate('data.fieldType')} onChange={event => setType(event.currentTarget.value as ValueType)}>
            {VALUE_TYPES.map(option => <option key={option} value={option}>{translate(`fieldtype.${option}`)}</option>)}
          </select>
          <button type="button" class="dp-button" onClick={newField} disabled={caption.trim() === ''} data-testid="grid-add-field">
            {translate('data.addField')}
          </button>
        </div>
      )}
    </Dialog>
  );
}

// While the cell has the focus it shows what is typed ("1." on the way to "1.5"), not the stored value.
function CellInput({ value, field, label, onText }: { value: Scalar; field: Field; label: string; onText(text: string): void }) {
  const [typing, setTyping] = useState<string | undefined>();
  return (
    <input class="dp-cell" value={typing ?? cellText(value)} aria-label={label} inputMode={field.type === 'number' ? 'decimal' : undefined}
      onFocus={() => setTyping(cellText(value))} onBlur={() => setTyping(undefined)}
      onInput={event => { setTyping(event.currentTarget.value); onText(event.currentTarget.value); }} />
  );
}
