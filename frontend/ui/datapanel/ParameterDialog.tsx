// Adding or editing a report parameter: name, label, type, default value and whether it is required.

import { useState } from 'preact/hooks';
import { documentStore } from '../../bridge/session';
import { newId } from '../../model';
import { showToast } from '../designer/toasts';
import { errorText, translate } from '../i18n/translate';
import { Dialog } from './Dialog';
import { formOfParameter, parameterOfForm, parameterPatch, type ParameterForm } from './parameterForm';
import { runCommand } from './report';
import { VALUE_TYPES } from './TypeIcon';

export function ParameterDialog({ id, onClose }: { id?: string; onClose(): void }) {
  const existing = documentStore.doc?.parameters.find(parameter => parameter.id === id);
  const [form, setForm] = useState<ParameterForm>(() => formOfParameter(existing));
  const set = (patch: Partial<ParameterForm>) => setForm({ ...form, ...patch });

  const save = () => {
    const made = parameterOfForm(form, existing?.id ?? newId('p'));
    if (!made.ok) { showToast('error', errorText(made.error.code)); return; }
    const parameter = made.value;
    const done = existing
      ? runCommand('parameter.update', { id: existing.id, patch: parameterPatch(existing, parameter) }, 'history.parameterUpdate')
      : runCommand('parameter.add', { parameter }, 'history.parameterAdd');
    if (!done) return;
    if (!existing) showToast('info', translate('feedback.parameterAdded', { name: parameter.name }));
    onClose();
  };

  const actions = (
    <>
      <button type="button" class="dp-button" onClick={onClose}>{translate('params.cancel')}</button>
      <button type="button" class="dp-button is-primary" onClick={save} data-testid="parameter-save">
        {translate(existing ? 'library.rename.ok' : 'params.add')}
      </button>
    </>
  );
  return (
    <Dialog title={existing ? `$${existing.name}` : translate('params.add')} onCancel={onClose} actions={actions} testId="parameter-dialog">
      <label class="dp-field-label">{translate('params.name')}
        <input value={form.name} spellcheck={false} data-testid="parameter-name" onInput={event => set({ name: event.currentTarget.value })} />
        <span class="dp-hint">{translate('params.nameHint')}</span>
      </label>
      <label class="dp-field-label">{translate('params.label')}
        <input value={form.label} onInput={event => set({ label: event.currentTarget.value })} />
      </label>
      <div class="dp-form-row">
        <label class="dp-field-label">{translate('params.type')}
          <select value={form.type} data-testid="parameter-type"
            onChange={event => set({ type: event.currentTarget.value as ParameterForm['type'] })}>
            {VALUE_TYPES.map(type => <option key={type} value={type}>{translate(`fieldtype.${type}`)}</option>)}
          </select>
        </label>
        <label class="dp-field-label">{translate('params.default')}
          {form.type === 'boolean' ? (
            <select value={form.defaultText} onChange={event => set({ defaultText: event.currentTarget.value })}>
              <option value="" />
              <option value="true">{translate('expr.resultTrue')}</option>
              <option value="false">{translate('expr.resultFalse')}</option>
            </select>
          ) : (
            <input value={form.defaultText} placeholder={form.type === 'date' ? '2025-01-31' : undefined}
              data-testid="parameter-default" onInput={event => set({ defaultText: event.currentTarget.value })} />
          )}
        </label>
      </div>
      <label class="dp-check">
        <input type="checkbox" checked={form.required} onChange={event => set({ required: event.currentTarget.checked })} />
        {translate('params.required')}
      </label>
    </Dialog>
  );
}
