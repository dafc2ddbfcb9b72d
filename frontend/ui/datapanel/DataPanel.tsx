// The data panel: datasets, their fields, parameters, relations and formulas.

import { translate, translateCount } from '../i18n/translate';
import { withDoc } from '../editor/withDoc';

export function DataPanel() {
  return withDoc(doc => doc.datasets.length === 0 ? <p class="rail-empty">{translate('data.empty')}</p> : (
    <ul class="rail-list">
      {doc.datasets.map(dataset => (
        <li key={dataset.id} class="rail-dataset">
          <span class="rail-name">{dataset.name}</span>
          <span class="rail-count">{translateCount('data.datasetRows', dataset.rows.length)}</span>
        </li>
      ))}
    </ul>
  ), 'data.empty');
}
