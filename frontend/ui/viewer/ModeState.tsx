// A restricted screen's message in place of the report: loading, nothing to show, or an error with the
// retry action. Errors carry their key, so that what went wrong can be read off the page.

import type { ComponentChildren } from 'preact';
import { translate } from '../i18n/translate';

export function ModeMessage({ children }: { children: ComponentChildren }) {
  return <div class="mode-state" role="status">{children}</div>;
}

export function ModeError({ errorKey, retryKey, onRetry }: { errorKey: string; retryKey: string; onRetry(): void }) {
  return (
    <div class="mode-state" data-kind="error" data-error={errorKey} role="alert">
      <p>{errorMessage(errorKey)}</p>
      <button type="button" onClick={onRetry}>{translate(retryKey)}</button>
    </div>
  );
}

/** A screen's own keys read as they are; a document's error code as its "error." text, else the code. */
function errorMessage(key: string): string {
  const text = translate(key);
  return text === key && key.startsWith('error.') ? key.slice('error.'.length) : text;
}
