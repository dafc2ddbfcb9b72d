// The designer with locked data. For now it locks data editing while it is shown and releases everything
// when it is left; loading the job's report comes with the designer screens.
import { useEffect } from 'preact/hooks';
import { createHttpDesktopApi } from '../../bridge/client';
import { checkShellPresence } from '../../bridge/presence';
import { setSaveAction } from '../../bridge/saveAction';
import { documentStore } from '../../bridge/session';
import { setLeaveWarning } from '../../bridge/leaveWarning';
import { shellFlags } from '../../bridge/shellFlags';
import { translate } from '../i18n/translate';

export function LockedDesignerScreen() {
  useEffect(() => {
    shellFlags.lockEditData();
    documentStore.dataLocked = true;
    setLeaveWarning(false);
    void checkShellPresence(createHttpDesktopApi());
    return () => {
      shellFlags.reset();
      documentStore.dataLocked = false;
      setSaveAction(undefined);
      setLeaveWarning(true);
    };
  }, []);
  return (
    <section class="app-canvas" data-screen="designer-locked">
      <p>{translate('locked.loading')}</p>
      <p>{translate('locked.dataReadOnly')}</p>
    </section>
  );
}
