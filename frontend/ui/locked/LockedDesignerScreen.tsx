// The designer with locked data: opens a design job's report (or the one named in the address), saves
// it to the shell only on request, and refuses every change to datasets, parameters and relations.
// Leaving the screen unlocks the data, forgets the shell and closes the report.

import { useEffect, useMemo, useState } from 'preact/hooks';
import { createHttpDesktopApi } from '../../bridge/client';
import { setLeaveWarning } from '../../bridge/leaveWarning';
import { checkShellPresence } from '../../bridge/presence';
import { reportParamOf } from '../../bridge/routes';
import { installSaveShortcut, setSaveAction } from '../../bridge/saveAction';
import { closeReport, documentStore, openReport } from '../../bridge/session';
import { shellFlags } from '../../bridge/shellFlags';
import { closePreview } from '../../preview/openPreview';
import { DesignerWorkspace } from '../designer/DesignerWorkspace';
import { restoreRails, rememberRails } from '../designer/railState';
import { resetEditor } from '../editor/editorStore';
import { translate } from '../i18n/translate';
import { ModeError, ModeMessage } from '../viewer/ModeState';
import { followChanges, saveLockedReport } from './lockedActions';
import { loadLocked } from './loadLocked';
import '../viewer/viewer.css';
import './locked.css';

type LockedPhase = { phase: 'loading' } | { phase: 'error'; key: string } | { phase: 'ready' };

export function LockedDesignerScreen() {
  const [attempt, setAttempt] = useState(0);
  return <LockedSession key={attempt} onRetry={() => setAttempt(n => n + 1)} />;
}

function LockedSession({ onRetry }: { onRetry(): void }) {
  const client = useMemo(() => createHttpDesktopApi(), []);
  const [state, setState] = useState<LockedPhase>({ phase: 'loading' });

  useEffect(() => {
    let alive = true;
    let stopFollowing = () => {};
    restoreRails();
    const stopRails = rememberRails();
    shellFlags.lockEditData();
    documentStore.dataLocked = true;
    setLeaveWarning(false);
    void (async () => {
      await checkShellPresence(client);
      const result = await loadLocked(client, reportParamOf(location.hash));
      if (!alive) return;
      if (!result.ok) return setState({ phase: 'error', key: result.key });
      const { doc, saveName } = result.value;
      openReport(doc, saveName);
      setSaveAction(() => saveLockedReport(client, saveName));
      installSaveShortcut();
      stopFollowing = followChanges();
      resetEditor();
      setState({ phase: 'ready' });
    })();
    return () => {
      alive = false;
      stopFollowing();
      stopRails();
      shellFlags.reset();
      documentStore.dataLocked = false;
      setSaveAction(undefined);
      setLeaveWarning(true);
      closePreview();
      closeReport();
    };
  }, []);

  if (state.phase === 'ready') return <DesignerWorkspace />;
  return (
    <section class="app-canvas mode-screen" data-screen="designer-locked" data-phase={state.phase}>
      {state.phase === 'loading' && <ModeMessage>{translate('locked.loading')}</ModeMessage>}
      {state.phase === 'error' && <ModeError errorKey={state.key} retryKey="locked.retry" onRetry={onRetry} />}
    </section>
  );
}
