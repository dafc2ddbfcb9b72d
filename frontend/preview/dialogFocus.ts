// The keyboard for the preview's modal dialogs: the focus moves into a dialog when it shows, Tab and
// Shift+Tab go round inside it rather than into the designer behind it, Escape closes it wherever the focus
// is, and the focus goes back to where it was when the dialog goes.

import type { RefObject } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

const FOCUSABLE = 'button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), '
  + '[tabindex]:not([tabindex="-1"])';

/** The stop Tab should wrap to from stop `current` of `count` (-1: outside them all), or -1 to let the browser move on. */
export function wrappedTabStop(current: number, count: number, backwards: boolean): number {
  if (count === 0) return -1;
  if (current < 0) return backwards ? count - 1 : 0;
  if (backwards && current === 0) return count - 1;
  if (!backwards && current === count - 1) return 0;
  return -1;
}

/** Keeps a Tab keydown inside `root`. */
function keepTabInside(event: KeyboardEvent, root: HTMLElement | null): void {
  if (event.key !== 'Tab' || !root) return;
  const stops = [...root.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(stop => stop.getClientRects().length > 0);
  const to = wrappedTabStop(stops.indexOf(document.activeElement as HTMLElement), stops.length, event.shiftKey);
  if (to < 0) return;
  event.preventDefault();
  stops[to].focus();
}

const focusedElement = () =>
  document.activeElement instanceof HTMLElement && document.activeElement !== document.body ? document.activeElement : null;

/**
 * While `shown`, the dialog in `root` owns the keyboard: `first()` takes the focus unless something inside
 * has it, Tab goes round inside, and Escape calls `onEscape` wherever the focus is (a button that turned
 * disabled while busy drops it onto the page). While `paused` (another dialog over this one) it leaves the
 * keys alone. When `shown` ends with the focus inside or lost, the element that had it when the dialog
 * showed gets it back.
 */
export function useModalKeys(root: RefObject<HTMLElement | null>, shown: boolean, first: () => HTMLElement | null | undefined,
  onEscape: () => void, paused = false): void {
  const opener = useRef<HTMLElement | null>(null);
  // Taken while rendering, before a dialog inside moves the focus, whichever effect runs first. The effects
  // run before the paint, so a key pressed as soon as the dialog shows already reaches it.
  if (shown) opener.current ??= focusedElement();
  const pausedNow = useRef(paused);
  pausedNow.current = paused;

  useLayoutEffect(() => {
    if (shown && !paused && !root.current?.contains(document.activeElement)) first()?.focus();
  }, [shown, paused]);

  useLayoutEffect(() => {
    if (!shown) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.defaultPrevented || pausedNow.current) return;
      if (event.key !== 'Escape') keepTabInside(event, root.current);
      else {
        event.preventDefault();
        onEscape();
      }
    };
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('keydown', onKey);
      const now = focusedElement();
      if ((!now || root.current?.contains(now)) && opener.current?.isConnected) opener.current.focus();
      opener.current = null;
    };
  }, [shown]);
}
