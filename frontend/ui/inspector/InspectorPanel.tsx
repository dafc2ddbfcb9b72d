// The inspector: the properties of the document, a band, an element or a multi-selection.

import { pageSizeMm } from '../../model';
import { translate } from '../i18n/translate';
import { formatName } from '../editor/names';
import { withDoc } from '../editor/withDoc';

export function InspectorPanel() {
  return withDoc(doc => {
    const { widthMm, heightMm } = pageSizeMm(doc.page);
    return (
      <dl class="inspector-facts">
        <dt>{translate('inspector.name')}</dt><dd>{doc.meta.name}</dd>
        <dt>{translate('inspector.pageFormat')}</dt>
        <dd>{formatName(doc)} · {Math.round(widthMm * 10) / 10} × {Math.round(heightMm * 10) / 10} mm</dd>
        <dt>{translate('inspector.orientation')}</dt><dd>{translate(`inspector.${doc.page.orientation}`)}</dd>
      </dl>
    );
  }, 'inspector.noSelection');
}
