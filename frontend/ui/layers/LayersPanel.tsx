// The layers panel: the elements in drawing order.

import { translate } from '../i18n/translate';
import { withDoc } from '../editor/withDoc';

export function LayersPanel() {
  return withDoc(doc => {
    const elements = doc.bands.flatMap(band => band.elements);
    if (elements.length === 0) return <p class="rail-empty">{translate('layers.empty')}</p>;
    return (
      <ul class="rail-list">
        {elements.map(element => (
          <li key={element.id} class={element.visible ? undefined : 'is-hidden'}>
            <span class={`kind-swatch kind-${element.kind}`} aria-hidden="true" />
            <span class="rail-name">{element.name ?? element.id}</span>
          </li>
        ))}
      </ul>
    );
  }, 'layers.empty');
}
