// The structure tree: the bands in document order with their elements.

import { translate } from '../i18n/translate';
import { bandTitle } from '../editor/names';
import { withDoc } from '../editor/withDoc';

export function StructurePanel() {
  return withDoc(doc => doc.bands.length === 0 ? <p class="rail-empty">{translate('tree.empty')}</p> : (
    <ul class="rail-list">
      {doc.bands.map(band => (
        <li key={band.id} class={band.visible ? undefined : 'is-hidden'}>
          <span>{bandTitle(band)}</span><span class="rail-count">{band.elements.length}</span>
        </li>
      ))}
    </ul>
  ), 'tree.empty');
}
