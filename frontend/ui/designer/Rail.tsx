// A side panel of the designer: tabs over its content, a grip on its inner edge to change its width (by
// pointer or with the arrow keys) and a button that folds it into a narrow strip. Width and folding live
// in signals that the tab's storage and the shell's preferences keep; the toolbar also folds it.

import type { Signal } from '@preact/signals';
import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import { clampWidth } from '../../bridge/prefs';
import { translate } from '../i18n/translate';
import { Icon } from './Icon';

const KEY_STEP = 8;
const KEY_STEP_LARGE = 32;

export interface RailTab { id: string; label: string; content: () => ComponentChildren }

export interface RailProps {
  side: 'left' | 'right';
  width: Signal<number>;
  collapsed: Signal<boolean>;
  range: { min: number; max: number };
  tabs: readonly RailTab[];
}

export function Rail({ side, width, collapsed, range, tabs }: RailProps) {
  const [active, setActive] = useState(tabs[0]?.id);
  if (collapsed.value) {
    return <aside class={`rail rail-${side} rail-collapsed`} data-testid={`rail-${side}`}><FoldButton side={side} collapsed={collapsed} /></aside>;
  }

  // Dragging the inner edge: the left panel grows to the right, the right panel to the left.
  const startResize = (event: PointerEvent) => {
    if (event.button !== 0) return;
    const grip = event.currentTarget as HTMLElement;
    grip.setPointerCapture(event.pointerId);
    const startX = event.clientX;
    const startWidth = width.value;
    const direction = side === 'left' ? 1 : -1;
    const move = (e: PointerEvent) => { width.value = clampWidth(startWidth + direction * (e.clientX - startX), range); };
    const end = () => {
      grip.removeEventListener('pointermove', move);
      grip.removeEventListener('pointerup', end);
      grip.removeEventListener('pointercancel', end);
    };
    grip.addEventListener('pointermove', move);
    grip.addEventListener('pointerup', end);
    grip.addEventListener('pointercancel', end);
  };

  const resizeByKey = (event: KeyboardEvent) => {
    const step = event.shiftKey ? KEY_STEP_LARGE : KEY_STEP;
    const grow = side === 'left' ? 'ArrowRight' : 'ArrowLeft';
    const shrink = side === 'left' ? 'ArrowLeft' : 'ArrowRight';
    const next = event.key === grow ? width.value + step : event.key === shrink ? width.value - step
      : event.key === 'Home' ? range.min : event.key === 'End' ? range.max : undefined;
    if (next === undefined) return;
    event.preventDefault();
    width.value = clampWidth(next, range);
  };

  const shown = tabs.find(tab => tab.id === active) ?? tabs[0];
  return (
    <aside class={`rail rail-${side}`} style={{ width: `${width.value}px` }} data-testid={`rail-${side}`}>
      <div class="rail-head">
        <div class="rail-tabs" role="tablist">
          {tabs.map(tab => (
            <button key={tab.id} type="button" role="tab" class="rail-tab" aria-selected={tab.id === shown?.id}
              id={`tab-${tab.id}`} aria-controls={`panel-${tab.id}`} onClick={() => setActive(tab.id)}>
              {tab.label}
            </button>
          ))}
        </div>
      </div>
      {shown && (
        <div class="rail-body" role="tabpanel" id={`panel-${shown.id}`} aria-labelledby={`tab-${shown.id}`}>
          {shown.content()}
        </div>
      )}
      <div class="rail-grip" role="separator" aria-orientation="vertical" tabIndex={0}
        aria-label={translate('shell.resizePanel')} title={translate('shell.resizePanel')}
        aria-valuemin={range.min} aria-valuemax={range.max} aria-valuenow={width.value}
        onPointerDown={startResize} onKeyDown={resizeByKey} data-testid={`rail-${side}-grip`} />
    </aside>
  );
}

/** Folds or unfolds the panel of `side`; its label says which of the two it will do. */
export function FoldButton({ side, collapsed }: { side: 'left' | 'right'; collapsed: Signal<boolean> }) {
  const Side = side === 'left' ? 'Left' : 'Right';
  const label = translate(collapsed.value ? `shell.expand${Side}` : `shell.collapse${Side}`);
  return (
    <button type="button" class="tool rail-fold" title={label} aria-label={label} aria-pressed={!collapsed.value}
      data-testid={`rail-${side}-fold`} onClick={() => { collapsed.value = !collapsed.value; }}>
      <Icon name={side === 'left' ? 'panelLeft' : 'panelRight'} />
    </button>
  );
}
