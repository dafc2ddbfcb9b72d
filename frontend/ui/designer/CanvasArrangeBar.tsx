// The toolbar's actions on the canvas selection: align and distribute, same width and height, scaling the
// selection's box to a new size, and z-order with its shortcut hints. Buttons that need more elements
// than are selected are disabled.

import { useEffect, useRef, useState } from 'preact/hooks';
import { documentRevision } from '../../bridge/session';
import { shortcutHint } from '../canvas/shortcuts';
import {
  alignSelection, distributeSelection, matchSelectionSize, scaleSelectionTo, selectedElements, zorderSelection,
  type AlignMode, type ZOrderMode,
} from '../editor/arrange';
import { selection } from '../editor/editorStore';
import { translate } from '../i18n/translate';
import { LineIcon } from './Icon';
import { MenuButton } from './MenuButton';

const ALIGN_MODES: AlignMode[] = ['left', 'hcenter', 'right', 'top', 'vcenter', 'bottom'];
const ZORDER: [ZOrderMode, string, string][] = [
  ['front', 'ctxmenu.element.front', 'Shift+]'], ['forward', 'ctxmenu.element.forward', ']'],
  ['backward', 'ctxmenu.element.backward', '['], ['back', 'ctxmenu.element.back', 'Shift+['],
];

// Small line drawings for the group's buttons, on the same 20-unit grid as the other toolbar icons.
const PATHS = {
  align: 'M3.5 3v14M6 6h9v3H6zM6 11h6v3H6z',
  distribute: 'M3 3v14M17 3v14M7 7h2v6H7zM11 7h2v6h-2z',
  sameSize: 'M4 5h12M4 5l2-2M4 5l2 2M16 5l-2-2M16 5l-2 2M5 10h10v6H5z',
  scale: 'M3 17V9h8v8zM11 9l6-6M13 3h4v4',
  zorder: 'M3 8l7-4 7 4-7 4zM3 12l7 4 7-4',
} as const;

function ArrangeIcon({ name }: { name: keyof typeof PATHS }) {
  return <LineIcon d={PATHS[name]} />;
}

function ScaleForm({ onDone }: { onDone(): void }) {
  const elements = selectedElements();
  const left = Math.min(...elements.map(e => e.x)), top = Math.min(...elements.map(e => e.y));
  const width = Math.round((Math.max(...elements.map(e => e.x + e.w)) - left) * 100) / 100;
  const height = Math.round((Math.max(...elements.map(e => e.y + e.h)) - top) * 100) / 100;
  const [w, setW] = useState(String(width));
  const [h, setH] = useState(String(height));
  const first = useRef<HTMLInputElement>(null);
  useEffect(() => first.current?.select(), []);
  const submit = (event: Event) => {
    event.preventDefault();
    const size = { ...(Number(w) !== width && { w: Number(w) }), ...(Number(h) !== height && { h: Number(h) }) };
    if (Object.keys(size).length === 0 || scaleSelectionTo(size)) onDone();
  };
  return (
    <form class="scale-form" data-testid="scale-form" onSubmit={submit}
      onKeyDown={event => { if (event.key === 'Escape') { event.stopPropagation(); onDone(); } }}>
      <label>{translate('inspector.w')}<input type="number" step="any" value={w} data-testid="scale-w" ref={first}
        onInput={event => setW(event.currentTarget.value)} /><span>px</span></label>
      <label>{translate('inspector.h')}<input type="number" step="any" value={h} data-testid="scale-h"
        onInput={event => setH(event.currentTarget.value)} /><span>px</span></label>
      <div class="scale-actions">
        <button type="button" class="tool" onClick={onDone}>{translate('rules.cancel')}</button>
        <button type="submit" class="tool tool-primary">{translate('expr.apply')}</button>
      </div>
    </form>
  );
}

export function CanvasArrangeBar() {
  void documentRevision.value;
  const count = selectedElements().length;
  void selection.value;
  const [scaling, setScaling] = useState(false);
  return (
    <div class="toolbar-group" role="group" aria-label={translate('inspector.selection')}>
      <MenuButton label={translate('inspector.align')} class="tool" disabled={count < 2} testId="toolbar-align"
        items={ALIGN_MODES.map(mode => ({ label: translate(`inspector.align.${mode}`), run: () => void alignSelection(mode) }))}>
        <ArrangeIcon name="align" />
      </MenuButton>
      <MenuButton label={translate('inspector.distribute')} class="tool" disabled={count < 3} testId="toolbar-distribute"
        items={(['horizontal', 'vertical'] as const).map(axis => ({ label: translate(`inspector.distribute.${axis}`), run: () => void distributeSelection(axis) }))}>
        <ArrangeIcon name="distribute" />
      </MenuButton>
      <MenuButton label={translate('inspector.sameSize')} class="tool" disabled={count < 2} testId="toolbar-same-size" items={[
        { label: translate('inspector.sameWidth'), run: () => void matchSelectionSize('w') },
        { label: translate('inspector.sameHeight'), run: () => void matchSelectionSize('h') },
      ]}>
        <ArrangeIcon name="sameSize" />
      </MenuButton>
      <span class="menu">
        <button type="button" class="tool" title={translate('history.scaleSelection')} aria-label={translate('history.scaleSelection')}
          aria-expanded={scaling} disabled={count < 1} data-testid="toolbar-scale" onClick={() => setScaling(!scaling)}>
          <ArrangeIcon name="scale" />
        </button>
        {scaling && count > 0 && <div class="menu-list scale-popover"><ScaleForm onDone={() => setScaling(false)} /></div>}
      </span>
      <MenuButton label={translate('history.zorder')} class="tool" disabled={count < 1} testId="toolbar-zorder"
        items={ZORDER.map(([mode, key, hint]) => ({ label: translate(key), hint: shortcutHint(hint), run: () => void zorderSelection(mode) }))}>
        <ArrangeIcon name="zorder" />
      </MenuButton>
    </div>
  );
}
