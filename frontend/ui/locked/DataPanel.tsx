// The report's data as the locked designer shows it: datasets and parameters with their actions, under
// the note that they are read-only here. The actions still go through the store, which refuses them.

import { documentRevision, documentStore } from '../../bridge/session';
import { translate, translateCount } from '../i18n/translate';
import { runCommand } from './lockedActions';

export function DataPanel() {
  void documentRevision.value;
  const doc = documentStore.doc;
  if (!doc) return null;
  return (
    <aside class="locked-data" data-testid="data-panel">
      <p class="locked-note" role="note">{translate('locked.dataReadOnly')}</p>
      <h2>{translate('data.tab.sources')}</h2>
      {doc.datasets.length === 0 ? <p>{translate('data.emptyDatasets')}</p> : (
        <ul>
          {doc.datasets.map(dataset => (
            <li key={dataset.id} data-dataset={dataset.id}>
              <span>{dataset.name} · {translateCount('data.datasetRows', dataset.rows.length)}</span>
              <button type="button" onClick={() => runCommand('dataset.remove', { id: dataset.id })}>
                {translate('data.removeDataset')}
              </button>
            </li>
          ))}
        </ul>
      )}
      <h2>{translate('data.tab.parameters')}</h2>
      {doc.parameters.length === 0 ? <p>{translate('params.none')}</p> : (
        <ul>
          {doc.parameters.map(parameter => (
            <li key={parameter.id}>
              <span>{parameter.label || parameter.name}</span>
              <button type="button" onClick={() => runCommand('parameter.remove', { id: parameter.id })}>
                {translate('params.remove')}
              </button>
            </li>
          ))}
        </ul>
      )}
    </aside>
  );
}
