// Short messages for the user after an action (saved, save failed, opened). The newest one is kept in a
// signal that the frame shows; texts are already translated when they arrive here.

import { signal } from '@preact/signals';

export interface Notice { kind: 'info' | 'error'; text: string; at: number }

export const latestNotice = signal<Notice | undefined>(undefined);

export function showNotice(kind: Notice['kind'], text: string): void {
  latestNotice.value = { kind, text, at: Date.now() };
}
