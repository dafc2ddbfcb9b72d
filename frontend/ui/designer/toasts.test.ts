import { afterEach, describe, expect, test, vi } from 'vitest';
import { showNotice } from '../../bridge/feedback';
import { dismissToast, followNotices, runToastAction, showToast, TOAST_MS, toasts } from './toasts';

afterEach(() => {
  for (const toast of toasts.value) dismissToast(toast.id);
  vi.useRealTimers();
});

describe('toasts', () => {
  test('keep the newest four and leave on their own, errors later than information', () => {
    vi.useFakeTimers();
    for (const text of ['a', 'b', 'c', 'd', 'e']) showToast('info', text);
    showToast('error', 'broken');
    expect(toasts.value.map(t => t.text)).toEqual(['c', 'd', 'e', 'broken']);
    vi.advanceTimersByTime(TOAST_MS.info);
    expect(toasts.value.map(t => t.text)).toEqual(['broken']);
    vi.advanceTimersByTime(TOAST_MS.error - TOAST_MS.info);
    expect(toasts.value).toEqual([]);
  });

  test('an action runs once and closes its toast', () => {
    const run = vi.fn();
    const id = showToast('info', 'Band verwijderd', { label: 'Ongedaan maken', run });
    runToastAction(id);
    runToastAction(id);
    expect(run).toHaveBeenCalledTimes(1);
    expect(toasts.value).toEqual([]);
  });

  test('bridge notices become toasts while followed, an earlier one is not repeated', () => {
    showNotice('info', 'before');
    const stop = followNotices();
    expect(toasts.value).toEqual([]);
    showNotice('error', 'Opslaan mislukt');
    stop();
    showNotice('info', 'after');
    expect(toasts.value.map(t => [t.kind, t.text])).toEqual([['error', 'Opslaan mislukt']]);
  });
});
