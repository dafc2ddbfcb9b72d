// Importing from a database: pick or add a connection, write a read-only query with the report's
// parameters as :name (suggested while typing), preview its first rows, and import it as a dataset
// whose source (connection, query, parameters) stays in the report so Refresh can run it again.

import { useEffect, useRef, useState } from 'preact/hooks';
import type { SqlConnectionInfo, SqlQueryAnswer } from '../../bridge/types';
import { addSqlSource, paramPrefixAt, PREVIEW_ROWS, runSqlQuery, sqlParamValues, sqlSource } from '../../data';
import { sessionStore } from '../../preview/sessionStore';
import { translate, translateCount } from '../i18n/translate';
import { ConnectionForm } from './ConnectionForm';
import { Dialog } from './Dialog';
import { panelStore } from './panelStore';
import { PreviewTable } from './PreviewTable';
import { reportOutcome } from './report';
import { shellClient, sqlErrorText } from './sqlActions';

const remembered = (name: string) => sessionStore.parameterValue(name);

export function SqlDialog({ onClose }: { onClose(): void }) {
  const [connections, setConnections] = useState<SqlConnectionInfo[] | undefined>();
  const [connection, setConnection] = useState('');
  const [adding, setAdding] = useState(false);
  const [query, setQuery] = useState('');
  const [caret, setCaret] = useState(0);
  const [name, setName] = useState('');
  const [preview, setPreview] = useState<SqlQueryAnswer | undefined>();
  const [error, setError] = useState<string | undefined>();
  const [busy, setBusy] = useState(false);
  const editor = useRef<HTMLTextAreaElement>(null);

  const load = async (select?: string) => {
    const listed = await shellClient().listConnections();
    const list = listed.ok ? listed.data : [];
    setConnections(list);
    setAdding(list.length === 0);
    setConnection(select ?? list[0]?.name ?? '');
  };
  useEffect(() => { void load(); }, []);

  const parameters = panelStore.doc?.parameters ?? [];
  const typed = paramPrefixAt(query, caret);
  const suggestions = typed === undefined ? [] : parameters.filter(p => p.name.startsWith(typed));

  // A suggestion completes the name being typed after ":"; a chip without one inserts ":name" at the caret.
  const insert = (paramName: string) => {
    const start = typed === undefined ? caret : caret - typed.length - 1;
    const next = `${query.slice(0, start)}:${paramName}${query.slice(caret)}`;
    const at = start + paramName.length + 1;
    setQuery(next);
    setCaret(at);
    requestAnimationFrame(() => { editor.current?.focus(); editor.current?.setSelectionRange(at, at); });
  };

  const values = () => (panelStore.doc ? sqlParamValues(panelStore.doc, query, remembered) : undefined);

  const run = async (importIt: boolean) => {
    const bound = values();
    if (!bound) return;
    if (!bound.ok) return setError(sqlErrorText(bound.error));
    setBusy(true);
    setError(undefined);
    const source = sqlSource(connection, query);
    if (importIt) {
      const outcome = await addSqlSource(panelStore, shellClient(), { source, name, params: bound.value });
      setBusy(false);
      if (!outcome.ok) return setError(sqlErrorText(outcome.error));
      reportOutcome(outcome);
      return onClose();
    }
    const answer = await runSqlQuery(shellClient(), source, bound.value, PREVIEW_ROWS);
    setBusy(false);
    if (!answer.ok) return setError(sqlErrorText(answer.error));
    setPreview(answer.value);
  };

  const ready = connection !== '' && query.trim() !== '' && !busy;
  const actions = (
    <>
      <button type="button" class="dp-button" onClick={onClose}>{translate('params.cancel')}</button>
      <button type="button" class="dp-button" disabled={!ready} onClick={() => void run(false)} data-testid="sql-preview">
        {translate('sql.preview')}</button>
      <button type="button" class="dp-button is-primary" disabled={!ready} onClick={() => void run(true)} data-testid="sql-import">
        {translate('import.apply')}</button>
    </>
  );

  return (
    <Dialog title={translate('sql.title')} onCancel={onClose} actions={actions} wide testId="sql-dialog">
      {connections && connections.length > 0 && (
        <div class="dp-form-row">
          <label class="dp-field-label">{translate('sql.connection')}
            <select value={connection} onChange={event => setConnection(event.currentTarget.value)} data-testid="sql-connection">
              {connections.map(c => <option key={c.name} value={c.name}>{c.name}</option>)}
            </select>
          </label>
          {!adding && <button type="button" class="dp-link" onClick={() => setAdding(true)}>{translate('sql.addConnection')}</button>}
        </div>
      )}
      {adding && <ConnectionForm onSaved={saved => void load(saved)}
        onCancel={connections && connections.length > 0 ? () => setAdding(false) : undefined} />}

      <label class="dp-field-label">{translate('import.name')}
        <input value={name} onInput={event => setName(event.currentTarget.value)} placeholder={connection || 'Dataset'} data-testid="sql-dataset-name" />
      </label>
      <label class="dp-field-label">{translate('sql.query')}
        <textarea ref={editor} class="dp-paste" rows={6} spellcheck={false} value={query} data-testid="sql-query"
          placeholder="SELECT * FROM orders WHERE country = :country"
          onInput={event => { setQuery(event.currentTarget.value); setCaret(event.currentTarget.selectionStart); setPreview(undefined); }}
          onKeyUp={event => setCaret(event.currentTarget.selectionStart)} onClick={event => setCaret(event.currentTarget.selectionStart)} />
      </label>
      <p class="dp-hint">{translate('sql.queryHint')}</p>
      {parameters.length > 0 && (
        <div class="dp-form-row" role="group" aria-label={translate('sql.parameters')} data-testid="sql-parameters">
          {(typed === undefined ? parameters : suggestions).map(p => (
            <button key={p.id} type="button" class="dp-button" onClick={() => insert(p.name)}>:{p.name}</button>
          ))}
        </div>
      )}

      {busy && <p class="dp-hint" role="status">{translate('sql.running')}</p>}
      {error && <p class="dp-error" role="alert" data-testid="sql-error">{error}</p>}
      {preview && (
        <div class="dp-preview" data-testid="sql-preview-table">
          <p class="dp-preview-head">
            {translateCount('data.datasetRows', preview.rows.length)}
            {preview.truncated && <span class="dp-warning" role="status"> · {translate('sql.more')}</span>}
          </p>
          {preview.notes.map(note => <p key={note} class="dp-hint dp-warning">{note}</p>)}
          <PreviewTable fields={preview.fields} rows={preview.rows} />
        </div>
      )}
    </Dialog>
  );
}
