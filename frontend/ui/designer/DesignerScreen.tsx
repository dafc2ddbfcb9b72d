// The full designer: the workspace over the report library. Mounting it starts the bridge (storage,
// autosave, the shell's hooks and preferences); leaving it stops all of that again.

import { useLayoutEffect } from 'preact/hooks';
import { startDesigner } from '../../bridge/designerStartup';
import { embedState } from '../../bridge/embedState';
import { followLibraryRequests, LazyLibraryDialog, pageLibrary } from '../library';
import { DesignerWorkspace } from './DesignerWorkspace';
import { restoreRails, rememberRails } from './railState';

export function DesignerScreen() {
  // Started before the first frame is drawn: when the shell's early answers are already in, the untitled
  // report opens in the same task and the first frame shows it, instead of a later frame.
  useLayoutEffect(() => {
    // The tab's panel values first, so that the shell's preferences, once they arrive, win.
    restoreRails();
    const stops = [rememberRails(), startDesigner(), followLibraryRequests()];
    return () => {
      for (const stop of stops) stop();
    };
  }, []);

  return (
    <DesignerWorkspace>
      <LazyLibraryDialog library={pageLibrary()} embed={embedState.active} />
    </DesignerWorkspace>
  );
}
