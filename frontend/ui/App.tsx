// The application frame: picks the screen from the location hash, on load and on every hash change. The
// viewer and the locked designer are loaded only when their route is shown.
import type { ComponentType } from 'preact';
import { runNewDocAction } from '../bridge/hooks';
import { useEffect, useState } from 'preact/hooks';
import { latestNotice } from '../bridge/feedback';
import { routeOf, type Route } from '../bridge/routes';
import { reloadToUpdate, updateWaiting } from '../bridge/serviceWorker';
import { startDesigner } from '../bridge/designerStartup';
import { runSaveAction } from '../bridge/saveAction';
import { documentRevision, documentStore, saveState } from '../bridge/session';
import { translate } from './i18n/translate';

const RESTRICTED_SCREENS: Record<Exclude<Route, 'designer'>, () => Promise<ComponentType>> = {
  viewer: () => import('./viewer/ViewerScreen').then(module => module.ViewerScreen),
  'designer-locked': () => import('./locked/LockedDesignerScreen').then(module => module.LockedDesignerScreen),
};

function useRoute(): Route {
  const [route, setRoute] = useState(() => routeOf(location.hash));
  useEffect(() => {
    const follow = () => setRoute(routeOf(location.hash));
    window.addEventListener('hashchange', follow);
    return () => window.removeEventListener('hashchange', follow);
  }, []);
  return route;
}

function RestrictedScreen({ route }: { route: Exclude<Route, 'designer'> }) {
  const [screen, setScreen] = useState<{ route: Route; Component: ComponentType } | undefined>();
  useEffect(() => {
    let current = true;
    void RESTRICTED_SCREENS[route]().then(Component => { if (current) setScreen({ route, Component }); });
    return () => { current = false; };
  }, [route]);
  if (screen?.route !== route) return <p class="app-loading">{translate('viewer.loading')}</p>;
  return <screen.Component />;
}

// Stands in for the designer until its screens arrive: the open report's name, its dirty mark and how
// far saving has come, with New and Save.
function DesignerFrame() {
  useEffect(() => startDesigner(), []);
  void documentRevision.value;
  const doc = documentStore.doc;
  const state = saveState.value;
  const stateText = state === 'saving' ? translate('statusbar.saving')
    : state === 'saved' ? translate('statusbar.saved', { time: new Date().toLocaleTimeString() })
    : state === 'error' ? translate('statusbar.saveFailed') : '';
  return (
    <>
      <header class="app-toolbar">
        <strong>{translate('app.name')}</strong>
        <span class="app-report" data-testid="report-name">{doc?.meta.name ?? ''}</span>
        {documentStore.dirty && <span class="app-shell" data-testid="dirty" title={translate('statusbar.dirty')}>●</span>}
        <span class="app-shell" data-testid="save-state" data-state={state}>{stateText}</span>
        <button type="button" onClick={runNewDocAction}>{translate('toolbar.new')}</button>
        <button type="button" onClick={() => void runSaveAction()}>{translate('toolbar.save')}</button>
      </header>
      <section class="app-canvas" />
    </>
  );
}

function Notices() {
  const notice = latestNotice.value;
  return (
    <>
      {updateWaiting.value && (
        <div class="app-notice" role="status">
          {translate('pwa.updateBody')} <button type="button" onClick={reloadToUpdate}>{translate('pwa.updateReload')}</button>
        </div>
      )}
      {notice && <div class="app-notice" data-kind={notice.kind} role={notice.kind === 'error' ? 'alert' : 'status'}>{notice.text}</div>}
    </>
  );
}

export function App() {
  const route = useRoute();
  return (
    <main class="app">
      {route === 'designer' ? <DesignerFrame /> : <RestrictedScreen route={route} />}
      <Notices />
    </main>
  );
}
