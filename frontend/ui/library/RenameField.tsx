// Inline renaming on a card: Enter or the confirm button saves, Escape or the cancel button discards.

import { useEffect, useRef, useState } from 'preact/hooks';
import { translate } from '../i18n/translate';

export function RenameField({ name, onSave, onDone }: { name: string; onSave(name: string): void; onDone(): void }) {
  const [text, setText] = useState(name);
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => { input.current?.select(); }, []);
  const save = () => { onDone(); onSave(text); };

  return (
    <div class="library-rename" onDblClick={event => event.stopPropagation()}>
      <input ref={input} value={text} aria-label={translate('library.rename')} data-testid="library-rename-input"
        onInput={event => setText((event.target as HTMLInputElement).value)}
        onKeyDown={event => {
          // The card and the dialog must not see these keys as open or close.
          if (event.key === 'Enter') { event.preventDefault(); event.stopPropagation(); save(); }
          if (event.key === 'Escape') { event.preventDefault(); event.stopPropagation(); onDone(); }
        }} />
      <button type="button" class="library-mini" onClick={save} data-testid="library-rename-ok">{translate('library.rename.ok')}</button>
      <button type="button" class="library-mini" onClick={onDone}>{translate('library.rename.cancel')}</button>
    </div>
  );
}
