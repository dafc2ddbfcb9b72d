// The canvas's context menu: on elements copy, cut, duplicate, delete and the z-order steps; on the empty
// page paste and select all. Each item shows its shortcut ("⌘" on a Mac); arrow keys move through the
// items, Escape or a press elsewhere closes the menu.

import { signal } from '@preact/signals';
import { useEffect, useRef } from 'preact/hooks';
import { shortcutHint } from '../canvas/shortcuts';
import { zorderSelection } from '../editor/arrange';
import { clipboard, selection } from '../editor/editorStore';
import { translate } from '../i18n/translate';
import {
  copySelection, cutSelection, deleteSelection, duplicateSelection, pasteClipboard, selectAll,
} from './canvasActions';

interface MenuEntry { labelKey: string; hint: string; run(): void; disabled?: boolean }

/** Where the menu is open, in client pixels, and whether it was opened on an element. */
export const canvasMenu = signal<{ x: number; y: number; onElement: boolean } | undefined>(undefined);

function entries(onElement: boolean): MenuEntry[] {
  if (!onElement) {
    return [
      { labelKey: 'ctxmenu.canvas.paste', hint: 'Ctrl+V', run: pasteClipboard, disabled: clipboard.value.length === 0 },
      { labelKey: 'ctxmenu.canvas.selectAll', hint: 'Ctrl+A', run: selectAll },
    ];
  }
  return [
    { labelKey: 'help.action.copy', hint: 'Ctrl+C', run: copySelection },
    { labelKey: 'help.action.cut', hint: 'Ctrl+X', run: cutSelection },
    { labelKey: 'ctxmenu.element.duplicate', hint: 'Ctrl+D', run: duplicateSelection },
    { labelKey: 'ctxmenu.element.delete', hint: 'Delete', run: deleteSelection },
    { labelKey: 'ctxmenu.element.front', hint: 'Shift+]', run: () => void zorderSelection('front') },
    { labelKey: 'ctxmenu.element.forward', hint: ']', run: () => void zorderSelection('forward') },
    { labelKey: 'ctxmenu.element.backward', hint: '[', run: () => void zorderSelection('backward') },
    { labelKey: 'ctxmenu.element.back', hint: 'Shift+[', run: () => void zorderSelection('back') },
  ];
}

const close = () => { canvasMenu.value = undefined; };

export function CanvasContextMenu() {
  const open = canvasMenu.value;
  const list = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open) return undefined;
    list.current?.querySelector<HTMLButtonElement>('[role="menuitem"]:not([disabled])')?.focus();
    const outside = (event: PointerEvent) => { if (!list.current?.contains(event.target as Node)) close(); };
    document.addEventListener('pointerdown', outside, true);
    return () => document.removeEventListener('pointerdown', outside, true);
  }, [open]);
  if (!open) return null;
  void selection.value;

  const onKeyDown = (event: KeyboardEvent) => {
    const items = [...(list.current?.querySelectorAll<HTMLButtonElement>('[role="menuitem"]:not([disabled])') ?? [])];
    const at = items.indexOf(document.activeElement as HTMLButtonElement);
    if (event.key === 'Escape' || event.key === 'Tab') close();
    else if (event.key === 'ArrowDown') items[(at + 1) % items.length]?.focus();
    else if (event.key === 'ArrowUp') items[(at - 1 + items.length) % items.length]?.focus();
    else return;
    event.preventDefault();
    event.stopPropagation();
  };

  return (
    <div ref={list} class="menu-list canvas-menu" role="menu" data-testid="canvas-menu" onKeyDown={onKeyDown}
      style={{ left: `${open.x}px`, top: `${open.y}px` }}>
      {entries(open.onElement).map(entry => (
        <button key={entry.labelKey} type="button" role="menuitem" disabled={entry.disabled}
          onClick={() => { close(); entry.run(); }}>
          <span>{translate(entry.labelKey)}</span>
          <kbd>{shortcutHint(entry.hint)}</kbd>
        </button>
      ))}
    </div>
  );
}
