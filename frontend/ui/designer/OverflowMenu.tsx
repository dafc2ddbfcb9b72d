// The toolbar's overflow menu: the groups that gave way for lack of room, shown as they are on the bar in
// a panel under a "more" button. Escape or a press elsewhere closes it and gives the focus back.

import type { ComponentChildren } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import { translate } from '../i18n/translate';
import { LineIcon } from './Icon';

const MORE = 'M5 10h.01M10 10h.01M15 10h.01';

export function OverflowMenu({ children }: { children: ComponentChildren }) {
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!open) return undefined;
    const closeOutside = (event: PointerEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('pointerdown', closeOutside);
    return () => document.removeEventListener('pointerdown', closeOutside);
  }, [open]);

  const onKey = (event: KeyboardEvent) => {
    if (event.key !== 'Escape' || event.defaultPrevented) return;
    event.stopPropagation();
    setOpen(false);
    button.current?.focus();
  };

  const label = translate('toolbar.more');
  return (
    <div class="menu toolbar-overflow" ref={root} onKeyDown={onKey}>
      <button ref={button} type="button" class="tool" title={label} aria-label={label} aria-expanded={open}
        aria-haspopup="true" data-testid="toolbar-more" onClick={() => setOpen(!open)}>
        <LineIcon d={MORE} />
      </button>
      {open && <div class="toolbar-overflow-panel" role="group" aria-label={label}>{children}</div>}
    </div>
  );
}
