// The report's formulas: dragged onto a band they become a text showing their value; each can be edited,
// renamed (references follow) and removed unless something still uses it.

import type { ReportDocument } from '../../model';
import { showToast } from '../designer/toasts';
import { translate } from '../i18n/translate';
import { addElement } from '../editor/addElement';
import { showDialog } from './dialogs';
import { startFormulaDrag } from './dragData';
import { PanelSection } from './PanelSection';
import { runCommand } from './report';

export function FormulasSection({ doc }: { doc: ReportDocument }) {
  return (
    <PanelSection title={translate('data.formulas')} addLabel={translate('exprs.add')} testId="data-formulas"
      onAdd={() => showDialog({ kind: 'formula' })}>
      {doc.expressions.length === 0 ? <p class="dp-empty">{translate('exprs.none')}</p> : (
        <ul class="dp-list">
          {doc.expressions.map(formula => (
            <li key={formula.id} class="dp-item" data-testid="formula-item">
              <span class="dp-item-text dp-formula" draggable tabIndex={0} title={translate('data.formulasHint')}
                onDragStart={event => startFormulaDrag(event, formula.name)}
                onKeyDown={event => { if (event.key === 'Enter') addElement({ formula: formula.name }); }}>
                <span class="dp-item-name">@{formula.name}</span>
                <span class="dp-item-detail">{formula.src}</span>
              </span>
              <button type="button" class="tool dp-mini" title={translate('exprs.edit')} aria-label={translate('exprs.edit')}
                onClick={() => showDialog({ kind: 'formula', id: formula.id })}>✎</button>
              <button type="button" class="tool dp-mini" title={translate('exprs.remove')} aria-label={translate('exprs.remove')}
                onClick={() => {
                  if (runCommand('expression.remove', { id: formula.id }, 'history.expressionRemove')) showToast('info', translate('feedback.formulaRemoved'));
                }}>×</button>
            </li>
          ))}
        </ul>
      )}
      {doc.expressions.length > 0 && <p class="dp-hint">{translate('data.formulasHint')}</p>}
    </PanelSection>
  );
}
