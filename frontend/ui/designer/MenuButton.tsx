// A toolbar button that opens a short list of actions below it. Arrow keys move through the list,
// Escape or a click elsewhere closes it and gives the focus back to the button.

import type { ComponentChildren } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';

export interface MenuItem {
  label: string;
  hint?: string;
  disabled?: boolean;
  run(): void;
}

export interface MenuButtonProps {
  label: string;
  items: readonly MenuItem[];
  disabled?: boolean;
  class?: string;
  /** A title over the list, such as the undo list's. */
  heading?: string;
  /** Shown in the button; the label when absent. */
  children?: ComponentChildren;
  testId?: string;
}

export function MenuButton({ label, items, disabled, class: className, children, testId, heading }: MenuButtonProps) {
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!open) return undefined;
    root.current?.querySelector<HTMLButtonElement>('[role="menuitem"]:not([disabled])')?.focus();
    const closeOutside = (event: PointerEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('pointerdown', closeOutside);
    return () => document.removeEventListener('pointerdown', closeOutside);
  }, [open]);

  const close = () => {
    setOpen(false);
    button.current?.focus();
  };

  // Heard on the whole menu, button included: an Escape pressed before the focus has moved into the list
  // closes the menu too, rather than reaching the canvas and clearing the selection.
  const onRootKey = (event: KeyboardEvent) => {
    if (!open || event.key !== 'Escape') return;
    event.stopPropagation();
    close();
  };

  const onMenuKey = (event: KeyboardEvent) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    const entries = [...(root.current?.querySelectorAll<HTMLButtonElement>('[role="menuitem"]:not([disabled])') ?? [])];
    const at = entries.indexOf(document.activeElement as HTMLButtonElement);
    const step = event.key === 'ArrowDown' ? 1 : -1;
    entries[(at + step + entries.length) % entries.length]?.focus();
  };

  return (
    <div class="menu" ref={root} onKeyDown={onRootKey}>
      <button ref={button} type="button" class={className} title={label} aria-label={label} aria-haspopup="menu"
        aria-expanded={open} disabled={disabled} data-testid={testId} onClick={() => setOpen(!open)}>
        {children ?? label}
      </button>
      {open && (
        <div class="menu-list" role="menu" aria-label={label} onKeyDown={onMenuKey}>
          {heading && <div class="menu-heading" role="presentation">{heading}</div>}
          {items.map((item, i) => (
            <button key={i} type="button" role="menuitem" title={item.hint} disabled={item.disabled}
              onClick={() => { close(); item.run(); }}>
              {item.label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
