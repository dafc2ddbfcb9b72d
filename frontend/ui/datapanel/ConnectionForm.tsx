// Adding a database connection: a SQLite file by its path, or a PostgreSQL server. The shell tests it
// before it keeps it; the password goes to the shell only and is never part of the report.

import { useState } from 'preact/hooks';
import type { SqlConnectionRequest } from '../../bridge/types';
import { translate } from '../i18n/translate';
import { shellClient, sqlErrorText } from './sqlActions';

type Kind = SqlConnectionRequest['kind'];
const SSL_MODES = ['prefer', 'disable', 'require', 'verify-full'] as const;

export function ConnectionForm({ onSaved, onCancel }: { onSaved(name: string): void; onCancel?: () => void }) {
  const [kind, setKind] = useState<Kind>('sqlite');
  const [form, setForm] = useState({ name: '', path: '', host: 'localhost', port: '5432', database: '', user: '', password: '', sslmode: 'prefer' });
  const [error, setError] = useState<string | undefined>();
  const [busy, setBusy] = useState(false);
  const set = (key: keyof typeof form) => (event: { currentTarget: HTMLInputElement | HTMLSelectElement }) =>
    setForm({ ...form, [key]: event.currentTarget.value });

  const request = (): SqlConnectionRequest => (kind === 'sqlite'
    ? { name: form.name.trim(), kind, path: form.path.trim() }
    : { name: form.name.trim(), kind, host: form.host.trim(), port: Number(form.port), database: form.database.trim(),
        user: form.user.trim(), sslmode: form.sslmode, ...(form.password ? { password: form.password } : {}) });

  const save = async () => {
    setBusy(true);
    const saved = await shellClient().saveConnection(request());
    setBusy(false);
    setForm({ ...form, password: '' });
    if (!saved.ok) return setError(sqlErrorText(saved.error));
    setError(undefined);
    onSaved(form.name.trim());
  };

  // The password field never offers the browser's autofill: the shell keeps it, not the page.
  const field = (key: keyof typeof form, label: string, secret = false) => (
    <label class="dp-field-label">{label}
      {secret
        ? <input type="password" autocomplete="off" value={form[key]} onInput={set(key)} data-testid={`sql-${key}`} />
        : <input value={form[key]} onInput={set(key)} data-testid={`sql-${key}`} />}
    </label>
  );

  return (
    <fieldset class="dp-sql-connection" data-testid="sql-connection-form">
      <legend>{translate('sql.addConnection')}</legend>
      <div class="dp-form-row">
        {field('name', translate('sql.connectionName'))}
        <label class="dp-field-label">{translate('import.kind')}
          <select value={kind} onChange={event => setKind(event.currentTarget.value as Kind)} data-testid="sql-kind">
            <option value="sqlite">{translate('sql.kind.sqlite')}</option>
            <option value="postgres">{translate('sql.kind.postgres')}</option>
          </select>
        </label>
      </div>
      {kind === 'sqlite' ? field('path', translate('sql.path')) : (
        <>
          <div class="dp-form-row">{field('host', translate('sql.host'))}{field('port', translate('sql.port'))}</div>
          <div class="dp-form-row">{field('database', translate('sql.database'))}{field('user', translate('sql.user'))}</div>
          <div class="dp-form-row">
            {field('password', translate('sql.password'), true)}
            <label class="dp-field-label">{translate('sql.sslmode')}
              <select value={form.sslmode} onChange={set('sslmode')}>{SSL_MODES.map(m => <option key={m} value={m}>{m}</option>)}</select>
            </label>
          </div>
          <p class="dp-hint">{translate('sql.passwordHint')}</p>
        </>
      )}
      {error && <p class="dp-error" role="alert" data-testid="sql-connection-error">{error}</p>}
      <div class="dp-form-row">
        {onCancel && <button type="button" class="dp-button" onClick={onCancel}>{translate('params.cancel')}</button>}
        <button type="button" class="dp-button" disabled={busy || form.name.trim() === ''} onClick={() => void save()}
          data-testid="sql-save-connection">{translate('sql.saveConnection')}</button>
      </div>
    </fieldset>
  );
}
