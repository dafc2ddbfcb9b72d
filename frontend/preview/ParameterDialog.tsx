// The dialog that asks for parameter values before a render. Each entry starts from the remembered value,
// else the default; applying remembers what was entered and renders.

import { useRef, useState } from 'preact/hooks';
import type { Parameter } from '../model';
import { translate } from '../ui/i18n/translate';
import { useModalKeys } from './dialogFocus';
import { applyParameters, cancelParameters } from './openPreview';
import { startEntry, type ParameterEntry } from './parameterValues';
import { sessionStore } from './sessionStore';

// Preact types each input type with its own attributes; every entry here is read back as text alone.
const INPUT_TYPES = { string: 'text', number: 'number', date: 'date' } as const;

export function ParameterDialog({ parameters }: { parameters: readonly Parameter[] }) {
  const [entries, setEntries] = useState<Record<string, ParameterEntry>>(() => Object.fromEntries(
    parameters.map(p => [p.name, startEntry(p, name => sessionStore.parameterValue(name))])));
  const setEntry = (name: string, entry: ParameterEntry) => setEntries(current => ({ ...current, [name]: entry }));
  const dialog = useRef<HTMLDivElement>(null);
  useModalKeys(dialog, true, () => dialog.current?.querySelector<HTMLElement>('input, button'), cancelParameters);

  const submit = (event: Event) => {
    event.preventDefault();
    void applyParameters(entries);
  };

  return (
    <div class="preview-backdrop">
      <div ref={dialog} class="preview-dialog params-dialog" role="dialog" aria-modal="true" aria-labelledby="params-title">
      <form onSubmit={submit}>
        <h2 id="params-title">{translate('params.renderTitle')}</h2>
        <p>{translate('params.renderIntro')}</p>
        {parameters.map(p => (
          <label key={p.id} class="params-field" data-type={p.type}>
            <span>{p.label || p.name}{p.required ? ' *' : ''}</span>
            {p.type === 'boolean'
              ? <input type="checkbox" checked={entries[p.name] === true}
                  onChange={event => setEntry(p.name, event.currentTarget.checked)} />
              : <input type={INPUT_TYPES[p.type] as 'text'} value={String(entries[p.name] ?? '')}
                  step={p.type === 'number' ? 'any' : undefined}
                  onInput={event => setEntry(p.name, event.currentTarget.value)} />}
          </label>
        ))}
        <div class="params-actions">
          <button type="button" onClick={cancelParameters}>{translate('params.cancel')}</button>
          <button type="submit">{translate('params.apply')}</button>
        </div>
      </form>
      </div>
    </div>
  );
}
