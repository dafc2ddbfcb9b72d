// The read-only viewer. For now it only confirms the route and checks for the shell; showing the job's
// report comes with the preview.
import { useEffect } from 'preact/hooks';
import { createHttpDesktopApi } from '../../bridge/client';
import { checkShellPresence } from '../../bridge/presence';
import { translate } from '../i18n/translate';

export function ViewerScreen() {
  useEffect(() => { void checkShellPresence(createHttpDesktopApi()); }, []);
  return (
    <section class="app-canvas" data-screen="viewer">
      <h1>{translate('viewer.title')}</h1>
      <p>{translate('viewer.loading')}</p>
    </section>
  );
}
