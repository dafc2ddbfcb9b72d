// The functions the shell's menu commands call on `window` in embed mode. Installed once, they stay for
// the page's lifetime; saving goes to the current screen's save action, so they serve every screen.

import { signal } from '@preact/signals';
import { openAbout, openHelp } from '../ui/help/helpState';
import { setLocale } from '../ui/i18n/locale';
import { runSaveAction } from './saveAction';
import { setTheme } from './theme';

export interface DesktopHooks {
  desktopNewDoc(): void;
  desktopSaveRequest(): void;
  desktopOpenLibrary(): void;
  desktopSetLocale(locale: unknown): void;
  desktopSetTheme(theme: unknown): void;
  desktopOpenHelp(): void;
  desktopOpenAbout(): void;
}

/** Counts the shell's requests to show the report library; the designer opens its dialog on each one. */
export const libraryRequests = signal(0);

let newDocAction: () => void = () => undefined;

/** Sets what `desktopNewDoc` does; the designer points it at its new-report action. */
export function setNewDocAction(action: () => void): void {
  newDocAction = action;
}

/** Runs the current new-report action, as the shell's New command does. */
export function runNewDocAction(): void {
  newDocAction();
}

export function installDesktopHooks(target: object = window): void {
  const hooks: DesktopHooks = {
    desktopNewDoc: runNewDocAction,
    desktopSaveRequest: () => { void runSaveAction(); },
    desktopOpenLibrary: () => { libraryRequests.value += 1; },
    desktopSetLocale: locale => { if (typeof locale === 'string') setLocale(locale); },
    desktopSetTheme: theme => { if (typeof theme === 'string') setTheme(theme); },
    desktopOpenHelp: openHelp,
    desktopOpenAbout: openAbout,
  };
  Object.assign(target, hooks);
}
