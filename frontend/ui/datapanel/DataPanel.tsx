// The data panel: datasets with their fields, parameters, relations and formulas, and the dialogs that
// import, fetch and edit them. With `locked` (the designer whose data is locked) every control that
// would change datasets, parameters or relations is left out and a note says why.

import { documentStore, documentRevision } from '../../bridge/session';
import { shellFlags } from '../../bridge/shellFlags';
import { translate } from '../i18n/translate';
import { primaryBinding, unbindPrimary } from './bindActions';
import { DatasetItem } from './DatasetItem';
import { fieldCaption } from './fieldBinding';
import { showDialog } from './dialogs';
import { FormulasSection } from './FormulasSection';
import { PanelDialogs } from './PanelDialogs';
import { PanelSection } from './PanelSection';
import { ParametersSection } from './ParametersSection';
import { RelationsSection } from './RelationsSection';
import './datapanel.css';

export function DataPanel({ locked = !shellFlags.editData || documentStore.dataLocked }: { locked?: boolean }) {
  void documentRevision.value;
  const doc = documentStore.doc;
  if (!doc) return <p class="rail-empty">{translate('data.empty')}</p>;
  const binding = primaryBinding(doc);
  const boundDataset = binding && doc.datasets.find(dataset => dataset.id === binding.datasetId);
  const boundField = binding && boundDataset?.fields.find(field => field.id === binding.field);
  const boundCaption = boundField && fieldCaption(boundField);

  return (
    <div class="dp" data-testid="data-panel" data-locked={locked ? 'true' : undefined}>
      {locked && <p class="dp-note" role="note">{translate('locked.dataReadOnly')}</p>}
      {!locked && (
        <div class="dp-actions">
          <button type="button" class="dp-button" onClick={() => showDialog({ kind: 'import' })} data-testid="data-import">
            {translate('data.importSource')}
          </button>
          <button type="button" class="dp-button" onClick={() => showDialog({ kind: 'rest' })} data-testid="data-add-rest">
            {translate('data.addSource')}
          </button>
        </div>
      )}
      {binding && (
        <p class="dp-binding" data-testid="data-binding">
          <span>{translate('data.boundTo', { dataset: boundDataset?.name ?? binding.datasetId ?? '', field: boundCaption ?? binding.field })}</span>
          <button type="button" class="dp-link" onClick={unbindPrimary}>{translate('data.unbind')}</button>
        </p>
      )}
      <PanelSection title={translate('expr.section.datasets')} testId="data-datasets">
        {doc.datasets.length === 0 ? <p class="dp-empty">{translate(locked ? 'data.emptyDatasets' : 'data.empty')}</p> : (
          <ul class="dp-list">
            {doc.datasets.map(dataset => (
              <DatasetItem key={dataset.id} dataset={dataset} locked={locked}
                boundField={binding?.datasetId === dataset.id ? binding.field : undefined} />
            ))}
          </ul>
        )}
      </PanelSection>
      <ParametersSection doc={doc} locked={locked} />
      <RelationsSection doc={doc} locked={locked} />
      <FormulasSection doc={doc} />
      <PanelDialogs locked={locked} />
    </div>
  );
}
