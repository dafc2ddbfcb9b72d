// One card of the dialog: preview, name, a line of detail and the card's actions. The card opens on
// double-click or Enter; while renaming, the name becomes an input.

import { useState } from 'preact/hooks';
import { translate } from '../i18n/translate';
import { RenameField } from './RenameField';
import { pagesText, ThumbView } from './ThumbView';
import type { Thumb } from './types';

export interface CardAction { key: string; label: string; run(): void }

export interface LibraryCardProps {
  testId: string;
  id: string;
  name: string;
  detail?: string;
  badge?: string;
  current?: boolean;
  /** Templates open on a single click; reports only on double-click, as a click picks them. */
  openOnClick?: boolean;
  thumb: Thumb | undefined;
  onOpen(): void;
  /** Offered when given: renaming inline. */
  onRename?(name: string): void;
  actions?: CardAction[];
}

const isControl = (target: EventTarget | null) => target instanceof Element && target.closest('button, input') !== null;

export function LibraryCard({ testId, id, name, detail, badge, current, openOnClick, thumb, onOpen, onRename, actions = [] }: LibraryCardProps) {
  const [renaming, setRenaming] = useState(false);
  return (
    <li class={current ? 'library-card is-current' : 'library-card'} tabIndex={0} data-testid={testId} data-id={id}
      aria-label={name}
      onClick={event => { if (openOnClick && !renaming && !isControl(event.target)) onOpen(); }}
      onDblClick={event => { if (!openOnClick && !renaming && !isControl(event.target)) onOpen(); }}
      onKeyDown={event => { if (event.key === 'Enter' && event.target === event.currentTarget) onOpen(); }}>
      {/* Previews of every shape sit in one box, so the names below line up across a row. */}
      <div class="library-thumb-slot"><ThumbView thumb={thumb} /></div>
      {renaming && onRename
        ? <RenameField name={name} onSave={onRename} onDone={() => setRenaming(false)} />
        : <div class="library-card-name" title={name}><span>{name}</span>{badge && <span class="library-badge">{badge}</span>}</div>}
      <div class="library-card-detail">{[detail, pagesText(thumb)].filter(Boolean).join(' · ')}</div>
      <div class="library-card-actions">
        {onRename && !renaming && (
          <button type="button" class="library-mini" onClick={() => setRenaming(true)} data-testid="library-card-rename">
            {translate('library.rename')}
          </button>
        )}
        {actions.map(action => (
          <button key={action.key} type="button" class="library-mini" onClick={action.run} data-testid={`library-card-${action.key}`}>
            {action.label}
          </button>
        ))}
      </div>
    </li>
  );
}
