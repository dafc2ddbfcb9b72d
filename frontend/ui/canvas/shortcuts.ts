// The designer's keyboard shortcuts as one table from key to action. Ctrl also means the Command key; the
// bracket keys are read by position, so Shift+[ works on every layout. Keys typed into a text field, a list
// or an editable element belong to that field.

export type CanvasAction =
  | 'undo' | 'redo' | 'save' | 'duplicate' | 'selectAll' | 'preview' | 'copy' | 'cut' | 'paste'
  | 'zoomIn' | 'zoomOut' | 'zoomReset' | 'backward' | 'forward' | 'toBack' | 'toFront'
  | 'nudge' | 'delete' | 'escape';

export type KeyInfo = { key: string; code: string; ctrlKey: boolean; metaKey: boolean; shiftKey: boolean; altKey: boolean };

// Ctrl+key → action; a Shift variant where it differs.
const CTRL_KEYS: Record<string, CanvasAction> = {
  z: 'undo', y: 'redo', s: 'save', d: 'duplicate', a: 'selectAll', p: 'preview', c: 'copy', x: 'cut', v: 'paste',
  '=': 'zoomIn', '+': 'zoomIn', '-': 'zoomOut', _: 'zoomOut', '0': 'zoomReset',
};

const PLAIN_KEYS: Record<string, CanvasAction> = {
  ArrowLeft: 'nudge', ArrowRight: 'nudge', ArrowUp: 'nudge', ArrowDown: 'nudge',
  Delete: 'delete', Backspace: 'delete', Escape: 'escape',
};

/** The action a key press asks for on the canvas, or undefined. */
export function canvasShortcut(e: KeyInfo): CanvasAction | undefined {
  if (e.altKey) return undefined;
  if (e.ctrlKey || e.metaKey) {
    const key = e.key.toLowerCase();
    if (key === 'z' && e.shiftKey) return 'redo';
    return CTRL_KEYS[key];
  }
  if (e.code === 'BracketLeft') return e.shiftKey ? 'toBack' : 'backward';
  if (e.code === 'BracketRight') return e.shiftKey ? 'toFront' : 'forward';
  return PLAIN_KEYS[e.key];
}

export const SHORTCUT_HINTS = [
  'Ctrl+S', 'Ctrl+P', 'Ctrl+Z', 'Ctrl+Y', 'Ctrl+D', 'Ctrl+A', 'Ctrl+C', 'Ctrl+X', 'Ctrl+V', 'Ctrl+=', 'Ctrl+-', 'Ctrl+0',
  '[', ']', 'Shift+[', 'Shift+]',
] as const;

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
