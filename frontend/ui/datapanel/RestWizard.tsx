// The REST source wizard in five steps: address and paging, authentication, a preview of the first page,
// the fields to keep with their types, and the name. Saving fetches every page and adds the dataset (or
// updates the one being edited) as one undo step. The credential stays in memory, never in the report.

import { useEffect, useRef, useState } from 'preact/hooks';
import { addRestSource, editRestSource, previewRestSource } from '../../data';
import { documentStore } from '../../bridge/session';
import { sessionStore } from '../../preview/sessionStore';
import { translate } from '../i18n/translate';
import { refreshText } from './datasetActions';
import { Dialog } from './Dialog';
import { panelStore } from './panelStore';
import { reportOutcome } from './report';
import { restSettings } from './restSettings';
import {
  credentialOfForm, formOfDataset, keptFields, mappingFor, requestKey, sourceOfForm, stepProblem, STEPS,
  type MappedField, type Step, type WizardForm,
} from './wizardForm';
import { AuthStep, MappingStep, PreviewStep, UrlStep, type PreviewResult } from './wizardSteps';

type Fetched = { key: string; result: PreviewResult };

export function RestWizard({ datasetId, onClose }: { datasetId?: string; onClose(): void }) {
  const editing = documentStore.doc?.datasets.find(dataset => dataset.id === datasetId);
  const [form, setForm] = useState<WizardForm>(() => formOfDataset(editing, editing && sessionStore.credentials.get(editing.id)));
  const [step, setStep] = useState<Step>('url');
  const [fetched, setFetched] = useState<Fetched | undefined>();
  const [loading, setLoading] = useState(false);
  const [mapping, setMapping] = useState<MappedField[]>(() => editing?.fields.map(field => ({ ...field, keep: true })) ?? []);
  const [problem, setProblem] = useState<string | undefined>();
  const [savingPage, setSavingPage] = useState<number | undefined>();
  const abort = useRef(new AbortController());
  useEffect(() => () => abort.current.abort(), []);
  useEffect(() => closeOnEscapeOutside(onClose), [onClose]);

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
      {step === 'url' && <UrlStep form={form} set={set} onEnter={next} />}
      {step === 'auth' && <AuthStep form={form} set={set} />}
      {step === 'preview' && <PreviewStep loading={loading} result={fetched?.result} />}
      {step === 'mapping' && <MappingStep mapping={mapping} onChange={changed => { setMapping(changed); setProblem(undefined); }} />}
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

/**
 * Escape closes the wizard also when the focus has left it: a step change or a button that becomes disabled
 * leaves the focus on the page, where the sheet's own Escape never hears it. Listened for before the page's
 * shortcuts, so the same Escape does not also empty the canvas selection.
 */
function closeOnEscapeOutside(onClose: () => void): () => void {
  const onKey = (event: KeyboardEvent) => {
    if (event.key !== 'Escape' || (event.target as Element | null)?.closest?.('.dp-backdrop')) return;
    event.preventDefault();
    onClose();
  };
  window.addEventListener('keydown', onKey, true);
  return () => window.removeEventListener('keydown', onKey, true);
}
