// The toast stack in the lower right corner, announced to assistive technology as it changes. Errors
// are alerts; an action button and a close button sit beside the text.

import { translate } from '../i18n/translate';
import { Icon } from './Icon';
import { dismissToast, runToastAction, toasts } from './toasts';

export function Toasts() {
  return (
    <div class="toasts" aria-live="polite">
      {toasts.value.map(toast => (
        <div key={toast.id} class="toast" data-kind={toast.kind} role={toast.kind === 'error' ? 'alert' : 'status'} data-testid="toast">
          <span class="toast-text">{toast.text}</span>
          {toast.action && (
            <button type="button" class="toast-action" onClick={() => runToastAction(toast.id)}>{toast.action.label}</button>
          )}
          <button type="button" class="tool toast-close" aria-label={translate('preview.close')} title={translate('preview.close')}
            onClick={() => dismissToast(toast.id)}>
            <Icon name="close" />
          </button>
        </div>
      ))}
    </div>
  );
}
