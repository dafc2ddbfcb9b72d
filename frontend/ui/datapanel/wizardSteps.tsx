// The views of the REST wizard's first four steps. They show the form and report edits; the wizard owns
// the state, the fetching and the order of the steps.

import { useState } from 'preact/hooks';
import type { DataError, RestPreview } from '../../data';
import { errorText, translate, translateCount } from '../i18n/translate';
import { PreviewTable } from './PreviewTable';
import { VALUE_TYPES } from './TypeIcon';
import type { MappedField, WizardForm } from './wizardForm';

export type PreviewResult = { ok: true; value: RestPreview } | { ok: false; error: DataError };

const PAGINGS: readonly WizardForm['paging'][] = ['none', 'offset', 'page'];
const AUTHS: readonly WizardForm['auth'][] = ['none', 'basic', 'bearer', 'header'];

interface FormProps {
  form: WizardForm;
  set(patch: Partial<WizardForm>): void;
}

export function UrlStep({ form, set, onEnter }: FormProps & { onEnter(): void }) {
  return (
    <>
      <label class="dp-field-label">{translate('wizard.baseUrl')}
        <span class="dp-url">
          <span class="dp-method" title="HTTP">GET</span>
          <input value={form.baseUrl} type="url" spellcheck={false} placeholder={translate('wizard.urlExample')} data-testid="wizard-url"
            onInput={event => set({ baseUrl: event.currentTarget.value })} onKeyDown={event => { if (event.key === 'Enter') onEnter(); }} />
        </span>
      </label>
      <div class="dp-form-row">
        <label class="dp-field-label">{translate('wizard.rootPath')}
          <input value={form.rootPath} spellcheck={false} placeholder={translate('wizard.rootPathExample')} data-testid="wizard-root-path"
            onInput={event => set({ rootPath: event.currentTarget.value })} />
        </label>
        <label class="dp-field-label">{translate('wizard.paging')}
          <select value={form.paging} data-testid="wizard-paging" onChange={event => set({ paging: event.currentTarget.value as WizardForm['paging'] })}>
            {PAGINGS.map(paging => <option key={paging} value={paging}>{translate(`wizard.paging.${paging}`)}</option>)}
          </select>
        </label>
      </div>
    </>
  );
}

export function AuthStep({ form, set }: FormProps) {
  return (
    <>
      <label class="dp-field-label">{translate('wizard.authMode')}
        <select value={form.auth} data-testid="wizard-auth" onChange={event => set({ auth: event.currentTarget.value as WizardForm['auth'] })}>
          {AUTHS.map(auth => <option key={auth} value={auth}>{translate(`wizard.auth.${auth}`)}</option>)}
        </select>
      </label>
      {form.auth === 'header' && (
        <label class="dp-field-label">{translate('wizard.authHeaderName')}
          <input value={form.authHeaderName} spellcheck={false} placeholder={translate('wizard.headerNameExample')}
            onInput={event => set({ authHeaderName: event.currentTarget.value })} />
        </label>
      )}
      {form.auth !== 'none' && (
        <label class="dp-field-label">{translate('wizard.credential')}
          <input type="password" autocomplete="off" value={form.credential} data-testid="wizard-credential"
            onInput={event => set({ credential: event.currentTarget.value })} />
          <span class="dp-hint">{translate('wizard.credentialHint')}</span>
        </label>
      )}
    </>
  );
}

/** The first page as fetched: its fields, its row count and at most 20 rows, or why it failed. */
export function PreviewStep({ loading, result }: { loading: boolean; result: PreviewResult | undefined }) {
  if (loading) return <p class="dp-hint" role="status">{translate('wizard.previewing')}</p>;
  if (!result) return null;
  if (!result.ok) {
    return (
      <div class="dp-error" role="alert" data-testid="wizard-error">
        <strong>{errorText(result.error.code)}</strong>
        <span class="dp-error-detail">{result.error.message}</span>
      </div>
    );
  }
  const { fields, rowCount, rows } = result.value;
  return (
    <div class="dp-preview" data-testid="wizard-preview">
      <p class="dp-preview-head">{translateCount('wizard.previewRows', rowCount)}</p>
      <p class="dp-hint">{translate('wizard.previewFields')}: {fields.map(field => field.label || field.id).join(', ')}</p>
      <PreviewTable fields={fields} rows={rows} />
    </div>
  );
}

/** The fetched fields to keep, each with the type it gets; a filter narrows a long list. */
export function MappingStep({ mapping, onChange }: { mapping: readonly MappedField[]; onChange(next: MappedField[]): void }) {
  const [filter, setFilter] = useState('');
  const change = (i: number, patch: Partial<MappedField>) => onChange(mapping.map((field, j) => (j === i ? { ...field, ...patch } : field)));
  const shown = (field: MappedField) => (field.label || field.id).toLowerCase().includes(filter.trim().toLowerCase());
  return (
    <>
      <p class="dp-hint">{translate('wizard.mappingSchema')}</p>
      <input type="search" value={filter} placeholder={translate('wizard.fieldFilter')} aria-label={translate('wizard.fieldFilter')}
        onInput={event => setFilter(event.currentTarget.value)} />
      <ul class="dp-mapping" data-testid="wizard-mapping">
        {mapping.map((field, i) => shown(field) && (
          <li key={field.id}>
            <label class="dp-check">
              <input type="checkbox" checked={field.keep} onChange={event => change(i, { keep: event.currentTarget.checked })} />
              {field.label || field.id}
            </label>
            <select value={field.type} aria-label={`${translate('data.fieldType')}: ${field.label || field.id}`}
              onChange={event => change(i, { type: event.currentTarget.value as MappedField['type'] })}>
              {VALUE_TYPES.map(type => <option key={type} value={type}>{translate(`fieldtype.${type}`)}</option>)}
            </select>
          </li>
        ))}
      </ul>
    </>
  );
}
