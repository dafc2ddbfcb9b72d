// Every change the inspector makes goes through here: one store command with its step label and merge
// key. A refused command shows its error as a toast; callers hear whether it went through, so a field
// can show the document's value again.

import { dispatchCommand } from '../editor/runCommand';
import { showToast } from '../designer/toasts';
import { errorText, translate } from '../i18n/translate';

/** Runs one command; answers the error code when it was refused, without showing it. */
export function dispatchEdit(name: string, args: unknown, label: string, mergeKey?: string): string | undefined {
  const result = dispatchCommand({ name, args, label, mergeKey });
  return result.ok ? undefined : result.error.code;
}

/** Runs one command; answers the error code when it was refused, after showing it. */
export function runEdit(name: string, args: unknown, labelKey: string, mergeKey?: string): string | undefined {
  const code = dispatchEdit(name, args, labelKey, mergeKey);
  if (code !== undefined) showToast('error', errorText(code));
  return code;
}

/** `runEdit` for fields that only need to know whether the value was taken. */
export function applyEdit(name: string, args: unknown, labelKey: string, mergeKey?: string): boolean {
  return runEdit(name, args, labelKey, mergeKey) === undefined;
}

/** Tells the user that a typed value cannot be used (not a number, out of range). */
export function refuseValue(): void {
  showToast('error', translate('inspector.editorError'));
}
