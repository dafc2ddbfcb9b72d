// Embed mode: the page runs inside the shell's window (address flag embed=1). Preference changes are
// handed to a sink that the designer sets to post them to the shell.

import type { Prefs } from './types';

export interface EmbedState {
  readonly active: boolean;
  sink: ((prefs: Prefs) => void) | undefined;
  push(prefs: Prefs): void;
}

export function createEmbedState(search: string): EmbedState {
  return {
    active: new URLSearchParams(search).get('embed') === '1',
    sink: undefined,
    push(prefs) { this.sink?.(prefs); },
  };
}

export const embedState = createEmbedState(globalThis.location?.search ?? '');
