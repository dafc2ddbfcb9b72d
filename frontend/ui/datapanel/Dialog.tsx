// The panel's modal sheet: a title, a body and a row of actions over a dimmed page. Escape or a press on
// the backdrop cancels; the first field takes the focus when it opens, and it goes back when it closes.

import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';

export interface DialogProps {
  title: string;
  onCancel(): void;
  actions: ComponentChildren;
  children: ComponentChildren;
  wide?: boolean;
  testId?: string;
}

export function Dialog({ title, onCancel, actions, children, wide, testId }: DialogProps) {
  const sheet = useRef<HTMLElement>(null);
  useEffect(() => {
    const before = document.activeElement as HTMLElement | null;
    // A field first, never a remove button: Enter on whatever has the focus must not delete anything.
    const first = sheet.current?.querySelector<HTMLElement>('input:not([type=hidden]):not([type=file]), select, textarea')
      ?? sheet.current?.querySelector<HTMLElement>('.dp-dialog-actions button:last-child');
    first?.focus();
    return () => before?.focus?.();
  }, []);
  return (
    <div class="dp-backdrop" onMouseDown={event => { if (event.target === event.currentTarget) onCancel(); }}
      onKeyDown={event => { if (event.key === 'Escape') { event.stopPropagation(); onCancel(); } }}>
      <section ref={sheet} class={wide ? 'dp-dialog is-wide' : 'dp-dialog'} role="dialog" aria-modal="true" aria-label={title}
        data-testid={testId}>
        <h2 class="dp-dialog-title">{title}</h2>
        <div class="dp-dialog-body">{children}</div>
        <div class="dp-dialog-actions">{actions}</div>
      </section>
    </div>
  );
}
