// Asks before the page is left while a change is not yet stored. The locked designer switches it off,
// since it saves only on request.

import { saveState } from './session';

let enabled = false;

function warnOnLeave(event: BeforeUnloadEvent): void {
  if (!enabled) return;
  if (saveState.value === 'pending' || saveState.value === 'saving' || saveState.value === 'error') {
    event.preventDefault();
    event.returnValue = '';
  }
}

let installed = false;

export function setLeaveWarning(on: boolean): void {
  enabled = on;
  if (installed || typeof window === 'undefined') return;
  installed = true;
  window.addEventListener('beforeunload', warnOnLeave);
}
