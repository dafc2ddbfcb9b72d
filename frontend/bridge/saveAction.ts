// The save action of the current screen. The shell's Save command and the page's Ctrl+S (Cmd+S) both reach
// whichever action the screen installed last; without one they do nothing.

type SaveAction = () => Promise<void> | void;

let action: SaveAction | undefined;
let shortcutInstalled = false;

export function setSaveAction(next: SaveAction | undefined): void {
  action = next;
}

export function runSaveAction(): Promise<void> {
  commitFocusedField();
  return Promise.resolve(action?.());
}

/**
 * The designer's fields commit what is typed when they lose the focus. A save reached from the keyboard or
 * the shell's menu leaves the focus where it is, so the focused field is made to commit first (and keeps
 * the focus): what the user sees typed is what gets saved.
 */
function commitFocusedField(): void {
  if (typeof document === 'undefined') return;
  const active = document.activeElement;
  if (!(active instanceof HTMLElement) || !active.matches('input, textarea, select, [contenteditable="true"]')) return;
  active.blur();
  active.focus();
}

export function isSaveShortcut(event: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey'>): boolean {
  return (event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 's';
}

/** Listens for the save shortcut once for the page; the browser's own "save page" never shows. */
export function installSaveShortcut(target: Pick<Window, 'addEventListener'> = window): void {
  if (shortcutInstalled) return;
  shortcutInstalled = true;
  target.addEventListener('keydown', event => {
    if (!isSaveShortcut(event)) return;
    event.preventDefault();
    void runSaveAction();
  });
}
