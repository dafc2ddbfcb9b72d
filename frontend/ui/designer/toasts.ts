// The toasts of the designer: short messages that stack in a corner and leave by themselves, errors a
// little later than information. A toast may carry one action (undo); taking it closes the toast.
// The bridge's notices become toasts too, so every screen action reports the same way.

import { effect, signal } from '@preact/signals';
import { latestNotice } from '../../bridge/feedback';
import { previewState } from '../../preview/previewState';

export interface ToastAction { label: string; run(): void }

export interface Toast {
  id: number;
  kind: 'info' | 'error';
  text: string;
  action?: ToastAction;
}

export const TOAST_MS = { info: 4000, error: 8000 } as const;
const MAX_SHOWN = 4;

export const toasts = signal<readonly Toast[]>([]);

let lastId = 0;
const timers = new Map<number, ReturnType<typeof setTimeout>>();

/** Shows a toast; the oldest leaves when more than four would be shown. Answers the toast's id. */
export function showToast(kind: Toast['kind'], text: string, action?: ToastAction): number {
  const id = ++lastId;
  const next = [...toasts.value, { id, kind, text, ...(action ? { action } : {}) }];
  for (const dropped of next.slice(0, Math.max(0, next.length - MAX_SHOWN))) clearTimer(dropped.id);
  toasts.value = next.slice(-MAX_SHOWN);
  // A toast with an action stays a while longer, so there is time to reach it.
  timers.set(id, setTimeout(() => dismissToast(id), TOAST_MS[kind] * (action ? 2 : 1)));
  return id;
}

export function dismissToast(id: number): void {
  clearTimer(id);
  toasts.value = toasts.value.filter(toast => toast.id !== id);
}

/** Runs the toast's action once and closes it. */
export function runToastAction(id: number): void {
  const toast = toasts.value.find(shown => shown.id === id);
  dismissToast(id);
  toast?.action?.run();
}

/** Turns every new bridge notice into a toast; the answer stops it. */
export function followNotices(): () => void {
  let seen = latestNotice.peek();
  return effect(() => {
    const notice = latestNotice.value;
    if (!notice || notice === seen) return;
    seen = notice;
    showToast(notice.kind, notice.text);
  });
}

/** Clears the information toasts when the preview opens, so none lies over its pages; the answer stops it. */
export function clearToastsForPreview(): () => void {
  return effect(() => {
    if (!previewState.open.value) return;
    for (const toast of toasts.peek()) if (toast.kind === 'info') dismissToast(toast.id);
  });
}

function clearTimer(id: number): void {
  clearTimeout(timers.get(id));
  timers.delete(id);
}
