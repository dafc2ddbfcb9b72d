// Adding or editing a master-detail relation: a parent and a child dataset, each with its key field;
// choosing a dataset starts its key at the dataset's first field.

import { useState } from 'preact/hooks';
import { documentStore } from '../../bridge/session';
import { newId, type Dataset, type Relation } from '../../model';
import { showToast } from '../designer/toasts';
import { errorText, translate } from '../i18n/translate';
import { Dialog } from './Dialog';
import { saveRelation } from './relationEdits';

type Draft = Pick<Relation, 'parent' | 'parentKey' | 'child' | 'childKey'>;

function firstDraft(datasets: readonly Dataset[], relation: Relation | undefined): Draft {
  if (relation) return { parent: relation.parent, parentKey: relation.parentKey, child: relation.child, childKey: relation.childKey };
  const parent = datasets[0];
  const child = datasets[1] ?? datasets[0];
  return { parent: parent?.id ?? '', parentKey: parent?.fields[0]?.id ?? '', child: child?.id ?? '', childKey: child?.fields[0]?.id ?? '' };
}

export function RelationDialog({ id, onClose }: { id?: string; onClose(): void }) {
  const doc = documentStore.doc;
  const datasets = doc?.datasets ?? [];
  const existing = doc?.relations.find(relation => relation.id === id);
  const [draft, setDraft] = useState<Draft>(() => firstDraft(datasets, existing));
  const fieldsOf = (datasetId: string) => datasets.find(dataset => dataset.id === datasetId)?.fields ?? [];
  // A new dataset choice starts at its first field, so the key always belongs to the dataset shown.
  const chooseDataset = (side: 'parent' | 'child', datasetId: string) =>
    setDraft({ ...draft, [side]: datasetId, [`${side}Key`]: fieldsOf(datasetId)[0]?.id ?? '' });

  const save = () => {
    const relation: Relation = { id: existing?.id ?? newId('rel'), kind: 'master-detail', ...draft };
    const saved = saveRelation(documentStore, relation, existing !== undefined, translate('history.relationAdd'));
    if (!saved.ok) { showToast('error', errorText(saved.error.code)); return; }
    if (!existing) showToast('info', translate('feedback.relationAdded'));
    onClose();
  };

  const side = (which: 'parent' | 'child') => (
    <div class="dp-form-row">
      <label class="dp-field-label">{translate(`relations.${which}`)}
        <select value={draft[which]} data-testid={`relation-${which}`} onChange={event => chooseDataset(which, event.currentTarget.value)}>
          {datasets.map(dataset => <option key={dataset.id} value={dataset.id}>{dataset.name}</option>)}
        </select>
      </label>
      <label class="dp-field-label">{translate(`relations.${which}Key`)}
        <select value={draft[`${which}Key`]} data-testid={`relation-${which}-key`}
          onChange={event => setDraft({ ...draft, [`${which}Key`]: event.currentTarget.value })}>
          {fieldsOf(draft[which]).map(field => <option key={field.id} value={field.id}>{field.label || field.id}</option>)}
        </select>
      </label>
    </div>
  );

  const actions = (
    <>
      <button type="button" class="dp-button" onClick={onClose}>{translate('params.cancel')}</button>
      <button type="button" class="dp-button is-primary" onClick={save} data-testid="relation-save"
        disabled={!draft.parentKey || !draft.childKey}>{translate(existing ? 'library.rename.ok' : 'relations.add')}</button>
    </>
  );
  return (
    <Dialog title={translate(existing ? 'data.tab.relations' : 'relations.add')} onCancel={onClose} actions={actions} testId="relation-dialog">
      {side('parent')}
      {side('child')}
    </Dialog>
  );
}
