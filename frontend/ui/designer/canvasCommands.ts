// Sends the canvas's command data to the page's document store with the translated step label and the
// merge key. A refused command shows the "error.<code>" toast; the document is then as it was.

import { documentStore } from '../../bridge/session';
import type { CanvasCommand } from '../canvas/types';
import { errorText, translate } from '../i18n/translate';
import { showToast } from './toasts';

/** Dispatches one command; false (after the error toast) when the store refuses it. */
export function runCommand(command: CanvasCommand): boolean {
  const result = documentStore.dispatch(command.name, command.args, {
    label: translate(command.label), ...(command.mergeKey !== undefined && { coalesceKey: command.mergeKey }),
  });
  if (!result.ok) showToast('error', errorText(result.error.code));
  return result.ok;
}

/**
 * Dispatches commands in order and stops at the first refusal. The commands of one gesture share a merge
 * key and so form one undo step; a refusal part-way takes that step back, leaving the document as it was.
 */
export function runCommands(commands: CanvasCommand[]): boolean {
  const start = documentStore.doc;
  for (const command of commands) {
    if (runCommand(command)) continue;
    if (documentStore.doc !== start) documentStore.undo();
    return false;
  }
  return true;
}
