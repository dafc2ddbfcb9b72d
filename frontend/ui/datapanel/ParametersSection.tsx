// The report's parameters: name, type and default value, each editable in a dialog and removable.

import type { ReportDocument } from '../../model';
import { showToast } from '../designer/toasts';
import { translate } from '../i18n/translate';
import { showDialog } from './dialogs';
import { ItemRow, PanelSection } from './PanelSection';
import { runCommand } from './report';
import { TypeIcon } from './TypeIcon';

export function ParametersSection({ doc, locked }: { doc: ReportDocument; locked: boolean }) {
  return (
    <PanelSection title={translate('data.tab.parameters')} addLabel={translate('params.add')} testId="data-parameters"
      onAdd={locked ? undefined : () => showDialog({ kind: 'parameter' })}>
      {doc.parameters.length === 0 ? <p class="dp-empty">{translate('params.none')}</p> : (
        <ul class="dp-list">
          {doc.parameters.map(parameter => (
            <ItemRow key={parameter.id} testId="parameter-item"
              editLabel={`${translate('data.tab.parameters')}: $${parameter.name}`} onEdit={locked ? undefined : () => showDialog({ kind: 'parameter', id: parameter.id })}
              removeLabel={translate('params.remove')} onRemove={locked ? undefined : () => {
                if (runCommand('parameter.remove', { id: parameter.id }, 'history.parameterRemove')) showToast('info', translate('feedback.parameterRemoved'));
              }}>
              <TypeIcon type={parameter.type} />
              <span class="dp-item-name">${parameter.name}</span>
              {parameter.defaultValue !== undefined && parameter.defaultValue !== null && (
                <span class="dp-item-detail">= {String(parameter.defaultValue)}</span>
              )}
            </ItemRow>
          ))}
        </ul>
      )}
    </PanelSection>
  );
}
