// The one way the designer's screens change the report: a store command with its step label translated
// and its merge key. A refused command shows the "error.<code>" toast and leaves the report as it was.

import { documentStore } from '../../bridge/session';
import type { CommandResult } from '../../model';
import type { CanvasCommand } from '../canvas/types';
import { showToast } from '../designer/toasts';
import { errorText, translate } from '../i18n/translate';

/** Dispatches one command without telling the user anything. */
export function dispatchCommand({ name, args, label, mergeKey }: CanvasCommand): CommandResult {
  return documentStore.dispatch(name, args, {
    label: translate(label), ...(mergeKey !== undefined && { coalesceKey: mergeKey }),
  });
}

/** Dispatches one command; false (after the error toast) when the store refuses it. */
export function runCommand(command: CanvasCommand): boolean {
  const result = dispatchCommand(command);
  if (!result.ok) showToast('error', errorText(result.error.code));
  return result.ok;
}

/**
 * Dispatches commands in order and stops at the first refusal. The commands of one gesture share a merge
 * key and so form one undo step; a refusal part-way takes that step back, leaving the report as it was.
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
