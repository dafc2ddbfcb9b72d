// A titled part of the data panel with an optional add button beside its title.

import type { ComponentChildren } from 'preact';

interface Props {
  title: string;
  addLabel?: string;
  onAdd?: () => void;
  testId?: string;
  children: ComponentChildren;
}

export function PanelSection({ title, addLabel, onAdd, testId, children }: Props) {
  return (
    <section class="dp-section" data-testid={testId}>
      <div class="dp-section-head">
        <h3>{title}</h3>
        {onAdd && addLabel && (
          <button type="button" class="tool dp-add" title={addLabel} aria-label={addLabel} onClick={onAdd}>+</button>
        )}
      </div>
      {children}
    </section>
  );
}

/** A row of a section's list: its text and, unless read-only, its edit and remove buttons. */
export function ItemRow({ children, onEdit, editLabel, onRemove, removeLabel, testId }: {
  children: ComponentChildren; onEdit?: () => void; editLabel?: string; onRemove?: () => void; removeLabel?: string; testId?: string;
}) {
  return (
    <li class="dp-item" data-testid={testId}>
      <span class="dp-item-text">{children}</span>
      {onEdit && <button type="button" class="tool dp-mini" title={editLabel} aria-label={editLabel} onClick={onEdit}>✎</button>}
      {onRemove && <button type="button" class="tool dp-mini" title={removeLabel} aria-label={removeLabel} onClick={onRemove}>×</button>}
    </li>
  );
}
