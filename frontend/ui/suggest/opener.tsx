// The button beside an expression field that opens the expression dialog, and its shortcut (Ctrl+E,
// shown in the tooltip) while the focus is in the field.

import { shortcutHint } from '../canvas/shortcuts';
import { translate } from '../i18n/translate';

export const OPEN_SHORTCUT = 'Ctrl+E';

export function isOpenerKey(event: KeyboardEvent): boolean {
  return event.key.toLowerCase() === 'e' && (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey;
}

/** `active` marks a field that holds an expression. */
export function OpenerButton({ active, onOpen }: { active: boolean; onOpen(): void }) {
  const title = `${translate('expr.open')} (${shortcutHint(OPEN_SHORTCUT)})` + (active ? ` · ${translate('expr.glyphActive')}` : '');
  return (
    <button type="button" class={active ? 'suggest-opener active' : 'suggest-opener'} title={title}
      aria-label={`ƒx ${translate('expr.open')}`}
      data-testid="expr-open" onMouseDown={event => event.preventDefault()} onClick={onOpen}>ƒx</button>
  );
}
