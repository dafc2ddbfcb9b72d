// Adding or editing a formula: its name and its expression, with suggestions while typing and the parse
// status below. Renaming rewrites every reference; a rename with a new expression is one undo step.

import { useState } from 'preact/hooks';
import { documentStore } from '../../bridge/session';
import { parse } from '../../engine/expr';
import { showToast } from '../designer/toasts';
import { errorText, translate } from '../i18n/translate';
import { ExprDialog } from '../exprdialog/ExprDialog';
import { exampleRow } from '../exprdialog/example';
import { isOpenerKey, OpenerButton } from '../suggest/opener';
import { SuggestInput } from '../suggest/SuggestInput';
import { suggestionContext } from '../suggest/suggestions';
import { Dialog } from './Dialog';
import { saveFormula } from './formulaEdits';
import { textFieldWarning } from './textFieldWarning';

export function FormulaDialog({ id, onClose }: { id?: string; onClose(): void }) {
  const doc = documentStore.doc;
  const existing = doc?.expressions.find(formula => formula.id === id);
  const [name, setName] = useState(existing?.name ?? '');
  const [src, setSrc] = useState(existing?.src ?? '');
  const [editing, setEditing] = useState(false);
  const parsed = src.trim() === '' ? undefined : parse(src);
  const warning = parsed?.ok && doc ? textFieldWarning(doc, src) : undefined;

  const save = () => {
    const saved = saveFormula(documentStore, existing, name, src, {
      add: translate('history.expressionAdd'), rename: translate('history.expressionRename'), update: translate('history.expressionUpdate'),
    });
    if (!saved.ok) { showToast('error', errorText(saved.error.code)); return; }
    if (!existing) showToast('info', translate('feedback.formulaAdded', { name: name.trim() }));
    onClose();
  };

  const actions = (
    <>
      <button type="button" class="dp-button" onClick={onClose}>{translate('expr.cancel')}</button>
      <button type="button" class="dp-button is-primary" onClick={save} data-testid="formula-save">{translate('expr.apply')}</button>
    </>
  );
  return (
    <Dialog title={translate(existing ? 'expr.formulaTitle' : 'exprs.add')} onCancel={onClose} actions={actions} testId="formula-dialog">
      <label class="dp-field-label">{translate('exprs.name')}
        <input value={name} spellcheck={false} data-testid="formula-name" onInput={event => setName(event.currentTarget.value)} />
        <span class="dp-hint">{translate('exprs.nameHint')}</span>
      </label>
      <div class="dp-field-label">
        <span id="formula-src-label">{translate('expr.dialogTitle')}</span>
        {doc && (
          <div class="suggest-field has-opener" onKeyDown={event => { if (isOpenerKey(event)) { event.preventDefault(); setEditing(true); } }}>
            <SuggestInput value={src} mode="plain" multiline context={suggestionContext(doc)} class="dp-expression"
              aria-label={translate('expr.dialogTitle')} onPending={setSrc} />
            <OpenerButton active={src.trim() !== ''} onOpen={() => setEditing(true)} />
          </div>
        )}
        {doc && editing && (
          <ExprDialog title={translate('expr.formulaTitle')} value={src} mode="plain" context={suggestionContext(doc)} example={exampleRow(doc)}
            onCancel={() => setEditing(false)} onApply={text => { setSrc(text); setEditing(false); }} />
        )}
      </div>
      {parsed && (
        <p class={warning ? 'dp-status is-warning' : parsed.ok ? 'dp-status is-ok' : 'dp-status is-error'} role="status" data-testid="formula-status">
          {warning ?? (parsed.ok ? translate('exprs.statusOk') : translate('exprs.statusError', { reason: parsed.error.message }))}
        </p>
      )}
    </Dialog>
  );
}
