// The REST source wizard in five steps: address and paging, authentication, a preview of the first page,
// the fields to keep with their types, and the name. Saving fetches every page and adds the dataset (or
// updates the one being edited) as one undo step. The credential stays in memory, never in the report.

import { useEffect, useRef, useState } from 'preact/hooks';
import { addRestSource, editRestSource, previewRestSource, type DataError, type RestPreview } from '../../data';
import { documentStore } from '../../bridge/session';
import { sessionStore } from '../../preview/sessionStore';
import { errorText, translate, translateCount } from '../i18n/translate';
import { refreshText } from './datasetActions';
import { Dialog } from './Dialog';
import { panelStore } from './panelStore';
import { PreviewTable } from './PreviewTable';
import { reportOutcome } from './report';
import { restSettings } from './restSettings';
import { VALUE_TYPES } from './TypeIcon';
import {
  credentialOfForm, formOfDataset, keptFields, mappingFor, requestKey, sourceOfForm, stepProblem, STEPS,
  type MappedField, type Step, type WizardForm,
} from './wizardForm';

type Fetched = { key: string; result: { ok: true; value: RestPreview } | { ok: false; error: DataError } };

const PAGINGS: readonly WizardForm['paging'][] = ['none', 'offset', 'page'];
const AUTHS: readonly WizardForm['auth'][] = ['none', 'basic', 'bearer', 'header'];

export function RestWizard({ datasetId, onClose }: { datasetId?: string; onClose(): void }) {
  const editing = documentStore.doc?.datasets.find(dataset => dataset.id === datasetId);
  const [form, setForm] = useState<WizardForm>(() => formOfDataset(editing, editing && sessionStore.credentials.get(editing.id)));
  const [step, setStep] = useState<Step>('url');
  const [fetched, setFetched] = useState<Fetched | undefined>();
  const [loading, setLoading] = useState(false);
  const [mapping, setMapping] = useState<MappedField[]>(() => editing?.fields.map(field => ({ ...field, keep: true })) ?? []);
  const [filter, setFilter] = useState('');
  const [problem, setProblem] = useState<string | undefined>();
  const [savingPage, setSavingPage] = useState<number | undefined>();
  const abort = useRef(new AbortController());
  useEffect(() => () => abort.current.abort(), []);

  const set = (patch: Partial<WizardForm>) => { setForm({ ...form, ...patch }); setProblem(undefined); };
  const at = STEPS.indexOf(step);

  // The preview is fetched when the step is reached and again only after the request changed.
  useEffect(() => {
    if (step !== 'preview') return;
    const key = requestKey(form);
    if (fetched?.key === key) return;
    setLoading(true);
    void previewRestSource(sourceOfForm(form), credentialOfForm(form), restSettings({ signal: abort.current.signal })).then(result => {
      if (abort.current.signal.aborted) return;
      setLoading(false);
      setFetched({ key, result });
      if (result.ok) setMapping(before => mappingFor(result.value.fields, before, !editing));
    });
  }, [step]);

  const previewOk = fetched?.key === requestKey(form) && fetched.result.ok;
  const next = () => {
    const blocked = stepProblem(step, form, mapping);
    if (blocked) { setProblem(blocked); return; }
    if (step === 'preview' && !previewOk) return;
    setStep(STEPS[at + 1]!);
  };

  const save = async () => {
    setSavingPage(0);
    const settings = restSettings({ signal: abort.current.signal, onPage: page => setSavingPage(page) });
    const request = { source: sourceOfForm(form), credential: credentialOfForm(form), name: form.name, fields: keptFields(mapping) };
    const outcome = editing
      ? await editRestSource(panelStore, sessionStore.credentials, editing.id, request, settings)
      : await addRestSource(panelStore, sessionStore.credentials, request, settings);
    if (abort.current.signal.aborted) return;
    setSavingPage(undefined);
    if (reportOutcome(outcome)) onClose();
  };

  const actions = (
    <>
      <button type="button" class="dp-button" onClick={onClose}>{translate('params.cancel')}</button>
      <span class="dp-spacer" />
      <button type="button" class="dp-button" disabled={at === 0} onClick={() => setStep(STEPS[at - 1]!)} data-testid="wizard-back">
        {translate('wizard.back')}
      </button>
      {step === 'save' ? (
        <button type="button" class="dp-button is-primary" disabled={savingPage !== undefined} onClick={() => void save()} data-testid="wizard-save">
          {translate('wizard.save')}
        </button>
      ) : (
        <button type="button" class="dp-button is-primary" onClick={next} disabled={step === 'preview' && !previewOk} data-testid="wizard-next">
          {translate('wizard.next')}
        </button>
      )}
    </>
  );

  return (
    <Dialog title={translate(editing ? 'wizard.editSource' : 'wizard.title')} onCancel={onClose} actions={actions} wide testId="rest-wizard">
      <ol class="dp-steps">
        {STEPS.map((name, i) => (
          <li key={name} aria-current={name === step ? 'step' : undefined} class={i < at ? 'is-done' : undefined}>
            <span class="dp-step-number">{i + 1}</span>{translate(`wizard.step.${name}`)}
          </li>
        ))}
      </ol>
      {step === 'url' && (
        <>
          <label class="dp-field-label">{translate('wizard.baseUrl')}
            <span class="dp-url">
              <span class="dp-method" title="HTTP">GET</span>
              <input value={form.baseUrl} type="url" spellcheck={false} placeholder={translate('wizard.urlExample')} data-testid="wizard-url"
                onInput={event => set({ baseUrl: event.currentTarget.value })} onKeyDown={event => { if (event.key === 'Enter') next(); }} />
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
      )}
      {step === 'auth' && (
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
      )}
      {step === 'preview' && (
        loading ? <p class="dp-hint" role="status">{translate('wizard.previewing')}</p>
          : fetched && !fetched.result.ok ? (
            <div class="dp-error" role="alert" data-testid="wizard-error">
              <strong>{errorText(fetched.result.error.code)}</strong>
              <span class="dp-error-detail">{fetched.result.error.message}</span>
            </div>
          ) : fetched?.result.ok ? (
            <div class="dp-preview" data-testid="wizard-preview">
              <p class="dp-preview-head">{translateCount('wizard.previewRows', fetched.result.value.rowCount)}</p>
              <p class="dp-hint">{translate('wizard.previewFields')}: {fetched.result.value.fields.map(field => field.label || field.id).join(', ')}</p>
              <PreviewTable fields={fetched.result.value.fields} rows={fetched.result.value.rows} />
            </div>
          ) : null
      )}
      {step === 'mapping' && (
        <>
          <p class="dp-hint">{translate('wizard.mappingSchema')}</p>
          <input type="search" value={filter} placeholder={translate('wizard.fieldFilter')} aria-label={translate('wizard.fieldFilter')}
            onInput={event => setFilter(event.currentTarget.value)} />
          <ul class="dp-mapping" data-testid="wizard-mapping">
            {mapping.map((field, i) => (field.label || field.id).toLowerCase().includes(filter.toLowerCase()) && (
              <li key={field.id}>
                <label class="dp-check">
                  <input type="checkbox" checked={field.keep}
                    onChange={event => { setMapping(mapping.map((m, j) => (j === i ? { ...m, keep: event.currentTarget.checked } : m))); setProblem(undefined); }} />
                  {field.label || field.id}
                </label>
                <select value={field.type} aria-label={`${translate('data.fieldType')}: ${field.label || field.id}`}
                  onChange={event => setMapping(mapping.map((m, j) => (j === i ? { ...m, type: event.currentTarget.value as MappedField['type'] } : m)))}>
                  {VALUE_TYPES.map(type => <option key={type} value={type}>{translate(`fieldtype.${type}`)}</option>)}
                </select>
              </li>
            ))}
          </ul>
        </>
      )}
      {step === 'save' && (
        <>
          <label class="dp-field-label">{translate('wizard.name')}
            <input value={form.name} placeholder={translate('wizard.nameExample')} data-testid="wizard-name"
              onInput={event => set({ name: event.currentTarget.value })} />
          </label>
          {savingPage !== undefined && <p class="dp-hint" role="status">{refreshText(savingPage)}</p>}
        </>
      )}
      {problem && <p class="dp-error" role="alert">{translate(problem)}</p>}
    </Dialog>
  );
}
