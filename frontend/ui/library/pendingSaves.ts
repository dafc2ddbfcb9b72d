// Waiting for the open report's pending saves before another report takes its place: a change still
// waiting for the autosave would otherwise be written under the next report's id, or lost.

import { effect, type ReadonlySignal } from '@preact/signals';
import type { SaveState } from '../../bridge/session';

const busy = (state: SaveState) => state === 'pending' || state === 'saving';

/** Settles with the save state once no save is waiting or under way. */
export function savesSettled(state: ReadonlySignal<SaveState>): Promise<SaveState> {
  return new Promise(resolve => {
    let done = false;
    let stop: (() => void) | undefined;
    stop = effect(() => {
      const current = state.value;
      if (done || busy(current)) return;
      done = true;
      resolve(current);
      stop?.();
    });
    if (done) stop();
  });
}
