// How the panel tells the user what a data action did: its notices as information toasts, a refusal or
// failure as the error toast of its code. Removing a dataset offers to undo it.

import type { ErrorInfo } from '../../model';
import type { Notice, OperationResult } from '../../data';
import { documentStore } from '../../bridge/session';
import { showToast, type ToastAction } from '../designer/toasts';
import { runCommand as runEditorCommand } from '../editor/runCommand';
import { errorText, translate } from '../i18n/translate';

export const noticeText = (notice: Notice): string => translate(notice.key, notice.values);

export const undoAction = (): ToastAction => ({ label: translate('library.undo'), run: () => documentStore.undo() });

export function reportError(error: ErrorInfo): void {
  showToast('error', errorText(error.code));
}

/** Shows what happened; answers whether the action succeeded. */
export function reportOutcome(outcome: OperationResult, action?: ToastAction): boolean {
  if (!outcome.ok) {
    reportError(outcome.error);
    return false;
  }
  outcome.value.notices.forEach((notice, i, all) =>
    showToast('info', noticeText(notice), i === all.length - 1 ? action : undefined));
  return true;
}

/** Runs one store command; a refusal shows its error toast. Answers whether it applied. */
export const runCommand = (name: string, args: unknown, labelKey: string, coalesceKey?: string): boolean =>
  runEditorCommand({ name, args, label: labelKey, mergeKey: coalesceKey });
