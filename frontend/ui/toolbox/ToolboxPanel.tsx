// The toolbox: one button per element kind. A click or Enter adds the kind to the active band at the
// centre of the visible canvas; dragging a button onto a band drops it there.

import { ELEMENT_KINDS, type ElementKind } from '../../model';
import { addElement, DRAG_FORMATS } from '../editor/addElement';
import { translate } from '../i18n/translate';
import { KindIcon } from './KindIcon';
import './toolbox.css';

const ADD_KEYS: Record<ElementKind, string> = {
  text: 'toolbox.addText', image: 'toolbox.addImage', barcode: 'toolbox.addBarcode', line: 'toolbox.addLine', shape: 'toolbox.addShape',
  chart: 'toolbox.addChart',
};

export function ToolboxPanel() {
  return (
    <div class="toolbox" role="group" aria-label={translate('tabs.toolbox')}>
      {ELEMENT_KINDS.map(kind => (
        <button key={kind} type="button" class="toolbox-kind" draggable data-testid={`toolbox-${kind}`}
          title={translate(ADD_KEYS[kind])} aria-label={translate(ADD_KEYS[kind])}
          onClick={() => void addElement({ kind })}
          onDragStart={event => {
            event.dataTransfer?.setData(DRAG_FORMATS.kind, kind);
            if (event.dataTransfer) event.dataTransfer.effectAllowed = 'copy';
          }}>
          <span class={`toolbox-icon kind-${kind}`}><KindIcon kind={kind} /></span>
          <span class="toolbox-label">{translate(`toolbox.${kind}`)}</span>
        </button>
      ))}
    </div>
  );
}
