// The master-detail relations between datasets, shown as parent.key → child.key.

import type { ReportDocument } from '../../model';
import { showToast } from '../designer/toasts';
import { translate } from '../i18n/translate';
import { showDialog } from './dialogs';
import { ItemRow, PanelSection } from './PanelSection';
import { runCommand } from './report';

export function RelationsSection({ doc, locked }: { doc: ReportDocument; locked: boolean }) {
  const nameOf = (id: string) => doc.datasets.find(dataset => dataset.id === id)?.name ?? id;
  const canAdd = !locked && doc.datasets.length > 0;
  return (
    <PanelSection title={translate('data.tab.relations')} addLabel={translate('relations.add')} testId="data-relations"
      onAdd={canAdd ? () => showDialog({ kind: 'relation' }) : undefined}>
      {doc.relations.length === 0 ? <p class="dp-empty">{translate('relations.none')}</p> : (
        <ul class="dp-list">
          {doc.relations.map(relation => (
            <ItemRow key={relation.id} testId="relation-item"
              editLabel={`${translate('data.tab.relations')}: ${nameOf(relation.parent)} → ${nameOf(relation.child)}`} onEdit={locked ? undefined : () => showDialog({ kind: 'relation', id: relation.id })}
              removeLabel={translate('relations.remove')} onRemove={locked ? undefined : () => {
                if (runCommand('relation.remove', { id: relation.id }, 'history.relationRemove')) showToast('info', translate('feedback.relationRemoved'));
              }}>
              <span class="dp-item-name" title={`${nameOf(relation.parent)}.${relation.parentKey} → ${nameOf(relation.child)}.${relation.childKey}`}>{nameOf(relation.parent)}.{relation.parentKey} → {nameOf(relation.child)}.{relation.childKey}</span>
            </ItemRow>
          ))}
        </ul>
      )}
    </PanelSection>
  );
}
