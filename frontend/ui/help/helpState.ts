// Which of the two reference screens is open: Help (F1, the toolbar, the desktop Help menu) or About.

import { signal } from '@preact/signals';

export type HelpScreen = 'help' | 'about';

export const openScreen = signal<HelpScreen | undefined>(undefined);

export const openHelp = () => { openScreen.value = 'help'; };
export const openAbout = () => { openScreen.value = 'about'; };
export const closeHelpScreen = () => { openScreen.value = undefined; };

/** F1 opens Help wherever the focus is, text fields included. */
export function onHelpKey(event: KeyboardEvent): void {
  if (event.key !== 'F1' || event.defaultPrevented) return;
  event.preventDefault();
  openHelp();
}
