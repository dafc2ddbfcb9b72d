// The save action of the current screen. The shell's Save command and the page's Ctrl+S (Cmd+S) both reach
// whichever action the screen installed last; without one they do nothing.

type SaveAction = () => Promise<void> | void;

let action: SaveAction | undefined;
let shortcutInstalled = false;

export function setSaveAction(next: SaveAction | undefined): void {
  action = next;
}

export function runSaveAction(): Promise<void> {
  return Promise.resolve(action?.());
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
