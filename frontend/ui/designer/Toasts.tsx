// The toast stack in the lower left corner of the canvas, clear of the inspector's fields, announced to assistive technology as it changes. Errors
// are alerts; an action button and a close button sit beside the text.

import { railLeftCollapsed, railLeftWidth } from '../../bridge/prefs';
import { translate } from '../i18n/translate';
import { Icon } from './Icon';
import { dismissToast, runToastAction, toasts } from './toasts';

// The width of a folded side panel, as designer.css draws it.
const COLLAPSED_RAIL = 40;

export function Toasts() {
  return (
    <div class="toasts" aria-live="polite" style={{ '--toast-left': `${(railLeftCollapsed.value ? COLLAPSED_RAIL : railLeftWidth.value) + 16}px` }}>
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
