// The band menu as a pop-up at a point of the screen: opened by a right click or the context-menu key on a
// band row, or by the band button above the tree. Arrow keys move through it; Escape, a pick or a click
// elsewhere closes it and gives the focus back to where it came from.

import { useEffect, useRef } from 'preact/hooks';
/** One entry of the menu: the band menu's own, or a field to group on. */
export interface PopupMenuItem {
  id: string;
  label: string;
  disabled: boolean;
  run(): void;
}

export interface BandMenuPopupProps {
  label: string;
  items: readonly PopupMenuItem[];
  at: { x: number; y: number };
  onClose(): void;
}

export function BandMenuPopup({ label, items, at, onClose }: BandMenuPopupProps) {
  const root = useRef<HTMLDivElement>(null);
  const returnTo = useRef<HTMLElement | null>(document.activeElement as HTMLElement | null);

  const close = () => {
    onClose();
    returnTo.current?.focus();
  };

  useEffect(() => {
    root.current?.querySelector<HTMLButtonElement>('[role="menuitem"]:not([disabled])')?.focus();
    const closeOutside = (event: PointerEvent) => {
      if (!root.current?.contains(event.target as Node)) onClose();
    };
    document.addEventListener('pointerdown', closeOutside);
    return () => document.removeEventListener('pointerdown', closeOutside);
  }, []);

  // Keys pressed in the menu belong to it and never reach the tree or the page's shortcuts.
  const onKey = (event: KeyboardEvent) => {
    event.stopPropagation();
    if (event.key === 'Escape' || event.key === 'Tab') {
      event.preventDefault();
      close();
      return;
    }
    const entries = [...(root.current?.querySelectorAll<HTMLButtonElement>('[role="menuitem"]:not([disabled])') ?? [])];
    const at = entries.indexOf(document.activeElement as HTMLButtonElement);
    const to = event.key === 'ArrowDown' ? (at + 1) % entries.length : event.key === 'ArrowUp' ? (at - 1 + entries.length) % entries.length
      : event.key === 'Home' ? 0 : event.key === 'End' ? entries.length - 1 : undefined;
    if (to === undefined) return;
    event.preventDefault();
    entries[to]?.focus();
  };

  // Kept inside the window: a menu opened near the right or bottom edge opens towards the inside.
  const left = Math.max(4, Math.min(at.x, window.innerWidth - 228));
  const top = Math.max(4, Math.min(at.y, window.innerHeight - 40 * items.length - 12));
  return (
    <div ref={root} class="menu-list band-menu" role="menu" aria-label={label} style={{ left: `${left}px`, top: `${top}px` }}
      onKeyDown={onKey} data-testid="band-menu">
      {items.map(item => (
        <button key={item.id} type="button" role="menuitem" disabled={item.disabled} data-testid={`band-menu-${item.id}`}
          onClick={() => { close(); item.run(); }}>
          {item.label}
        </button>
      ))}
    </div>
  );
}
