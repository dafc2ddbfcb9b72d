// The toolbox: the element kinds to add to the report.

import { translate } from '../i18n/translate';

const KINDS = ['text', 'image', 'barcode', 'line', 'shape'] as const;

export function ToolboxPanel() {
  return (
    <ul class="rail-list rail-kinds">
      {KINDS.map(kind => <li key={kind}><span class={`kind-swatch kind-${kind}`} aria-hidden="true" />{translate(`toolbox.${kind}`)}</li>)}
    </ul>
  );
}
