// The designer frame's keyboard shortcuts: undo, redo, preview and zoom. Ctrl also means the Command key.
// Keys typed into a text field, a list or an editable element belong to that field. Saving has its own
// page-wide shortcut.

export type ShortcutAction = 'undo' | 'redo' | 'preview' | 'zoomIn' | 'zoomOut' | 'zoomReset';

type KeyInfo = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey'>;

export function shortcutAction(event: KeyInfo): ShortcutAction | undefined {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return undefined;
  const key = event.key.toLowerCase();
  if (key === 'z') return event.shiftKey ? 'redo' : 'undo';
  if (key === 'y') return 'redo';
  if (key === 'p') return 'preview';
  if (key === '=' || key === '+') return 'zoomIn';
  if (key === '-' || key === '_') return 'zoomOut';
  if (key === '0') return 'zoomReset';
  return undefined;
}

/** Whether keys pressed in `target` are typing rather than commands. */
export function isTypingTarget(target: EventTarget | null): boolean {
  const element = target as (HTMLElement & { isContentEditable?: boolean }) | null;
  const tag = element?.tagName;
  return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT' || element?.isContentEditable === true;
}

/** The shortcut hint as the platform shows it: "⌘" for Ctrl on a Mac. */
export function shortcutHint(hint: string, platform: string = globalThis.navigator?.platform ?? ''): string {
  return /mac/i.test(platform) ? hint.replace('Ctrl', '⌘') : hint;
}
