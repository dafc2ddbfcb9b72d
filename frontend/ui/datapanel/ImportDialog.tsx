// Importing a dataset from CSV or JSON text (pasted, or read from a chosen or dropped file) or typing a
// manual one. The preview follows every change; confirming adds the dataset as one undoable step.

import { useMemo, useState } from 'preact/hooks';
import { shellFlags } from '../../bridge/shellFlags';
import { importDataset, MAX_ROWS, type ImportRequest } from '../../data';
import type { ValueType } from '../../model';
import { NUMBER_FORMATS, type NumberFormat } from '../../model/commands/fieldValues';
import { errorText, translate, translateCount } from '../i18n/translate';
import { Dialog } from './Dialog';
import { showDialog } from './dialogs';
import { detectedDelimiter, importPreview, resolvedRequest } from './importPreview';
import { panelStore } from './panelStore';
import { PreviewTable } from './PreviewTable';
import { reportOutcome } from './report';

type Kind = ImportRequest['kind'];
const KINDS: readonly Kind[] = ['csv', 'json', 'manual'];
const DELIMITERS = [',', ';', '\t'] as const;

const delimiterName = (delimiter: string) => (delimiter === '\t' ? translate('import.delimiter.tab') : delimiter);
const stemOf = (fileName: string) => fileName.replace(/\.[^.]*$/, '');

export function ImportDialog({ onClose }: { onClose(): void }) {
  const [kind, setKind] = useState<Kind>('csv');
  const [text, setText] = useState('');
  const [fileName, setFileName] = useState<string | undefined>();
  const [name, setName] = useState('');
  const [delimiter, setDelimiter] = useState<string | undefined>();
  const [rootPath, setRootPath] = useState('');
  const [numberFormat, setNumberFormat] = useState<NumberFormat | undefined>();
  const [types, setTypes] = useState<Record<string, ValueType>>({});

  const request: ImportRequest = {
    kind, text, name,
    ...(kind === 'csv' && delimiter !== undefined ? { delimiter } : {}),
    ...(kind !== 'json' && numberFormat !== undefined ? { numberFormat } : {}),
    ...(kind !== 'json' && Object.keys(types).length > 0 ? { types } : {}),
    ...(kind === 'json' && rootPath.trim() !== '' ? { rootPath: rootPath.trim() } : {}),
  };
  const blank = text.trim() === '';
  const preview = useMemo(() => (blank && kind !== 'manual' ? undefined : importPreview(request)), [kind, text, delimiter, rootPath, numberFormat, types]);

  const readFile = async (file: File | undefined) => {
    if (!file) return;
    const content = await file.text();
    if (/\.json$/i.test(file.name)) setKind('json');
    else if (kind === 'json') setKind('csv');
    setText(content);
    setTypes({});
    setFileName(file.name);
    if (name.trim() === '') setName(stemOf(file.name));
  };

  // A manual dataset is typed next: its grid opens in place of this dialog.
  const confirm = () => {
    const outcome = importDataset(panelStore, resolvedRequest(request));
    if (!reportOutcome(outcome) || !outcome.ok) return;
    if (kind === 'manual') showDialog({ kind: 'grid', datasetId: outcome.value.datasetId });
    else onClose();
  };

  const actions = (
    <>
      <button type="button" class="dp-button" onClick={onClose}>{translate('params.cancel')}</button>
      <button type="button" class="dp-button is-primary" onClick={confirm} data-testid="import-apply"
        disabled={!preview?.ok}>{translate('import.apply')}</button>
    </>
  );

  return (
    <Dialog title={translate('import.title')} onCancel={onClose} actions={actions} wide testId="import-dialog">
      <div class="dp-segmented" role="radiogroup" aria-label={translate('import.kind')}>
        {KINDS.map(option => (
          <button key={option} type="button" role="radio" aria-checked={kind === option} data-testid={`import-kind-${option}`}
            onClick={() => setKind(option)}>{translate(`import.${option}`)}</button>
        ))}
        {/* Databases are reached through the shell: the choice opens their own dialog. */}
        {shellFlags.shellPresent && (
          <button type="button" role="radio" aria-checked={false} data-testid="import-kind-sql"
            onClick={() => showDialog({ kind: 'sql' })}>{translate('sql.source')}</button>
        )}
      </div>

      <div class="dp-form-row">
        <label class="dp-field-label">{translate('import.name')}
          <input value={name} onInput={event => setName(event.currentTarget.value)} placeholder="Dataset" data-testid="import-name" />
        </label>
        {kind === 'csv' && (
          <label class="dp-field-label">{translate('import.delimiter')}
            <select value={delimiter ?? 'auto'} data-testid="import-delimiter"
              onChange={event => setDelimiter(event.currentTarget.value === 'auto' ? undefined : event.currentTarget.value)}>
              <option value="auto">
                {translate('import.delimiter.auto')}{blank ? '' : ` (${delimiterName(detectedDelimiter(text))})`}
              </option>
              {DELIMITERS.map(value => <option key={value} value={value}>{delimiterName(value)}</option>)}
            </select>
          </label>
        )}
        {kind === 'csv' && (
          <label class="dp-field-label">{translate('import.numberFormat')}
            <select value={numberFormat ?? 'auto'} data-testid="import-number-format"
              onChange={event => setNumberFormat(event.currentTarget.value === 'auto' ? undefined : event.currentTarget.value as NumberFormat)}>
              <option value="auto">
                {translate('import.delimiter.auto')}{preview?.ok && preview.value.numberFormat ? ` (${preview.value.numberFormat})` : ''}
              </option>
              {NUMBER_FORMATS.map(value => <option key={value} value={value}>{value}</option>)}
            </select>
          </label>
        )}
        {kind === 'json' && (
          <label class="dp-field-label">{translate('import.rootPath')}
            <input value={rootPath} placeholder={translate('import.rootPathExample')} data-testid="import-root-path"
              onInput={event => setRootPath(event.currentTarget.value)} />
          </label>
        )}
      </div>

      {kind === 'manual' ? <p class="dp-hint">{translate('import.manualHint')}</p> : (
        <label class="dp-drop" onDragOver={event => event.preventDefault()}
          onDrop={event => { event.preventDefault(); void readFile(event.dataTransfer?.files[0]); }}>
          <input type="file" accept=".csv,.json,.txt,text/csv,application/json" class="dp-file" data-testid="import-file"
            onChange={event => void readFile(event.currentTarget.files?.[0])} />
          <span>{fileName ?? translate('import.dropzone')}</span>
          <span class="dp-hint">{translate('import.fileHint')}</span>
        </label>
      )}
      {fileName && (
        <button type="button" class="dp-link" onClick={() => { setFileName(undefined); setText(''); }}>{translate('import.clearFile')}</button>
      )}

      <label class="dp-field-label">{translate('import.paste')}
        <textarea class="dp-paste" value={text} rows={6} spellcheck={false} data-testid="import-text"
          onInput={event => { setText(event.currentTarget.value); setFileName(undefined); }} />
      </label>

      {preview && !preview.ok && <p class="dp-error" role="alert" data-testid="import-error">{errorText(preview.error.code)}</p>}
      {preview?.ok && (
        <div class="dp-preview" data-testid="import-preview">
          <p class="dp-preview-head">
            {translateCount('data.datasetRows', preview.value.rowCount)}
            {preview.value.truncated && <span class="dp-warning" role="status"> · {translate('data.truncated', { n: MAX_ROWS })}</span>}
            {preview.value.lost > 0 && (
              <span class="dp-warning" role="status" data-testid="import-lost"> · {translate('import.lost', { n: preview.value.lost })}</span>
            )}
          </p>
          {preview.value.fields.length > 0 && (
            <PreviewTable fields={preview.value.fields} rows={preview.value.rows}
              onType={kind === 'json' ? undefined : (fieldId, type) => setTypes({ ...types, [fieldId]: type })} />
          )}
        </div>
      )}
    </Dialog>
  );
}
