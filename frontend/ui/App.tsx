// The application frame: picks the screen from the location hash, on load and on every hash change. The
// viewer and the locked designer are loaded only when their route is shown.
import type { ComponentType } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { latestNotice } from '../bridge/feedback';
import { routeOf, type Route } from '../bridge/routes';
import { reloadToUpdate, updateWaiting } from '../bridge/serviceWorker';
import { DesignerScreen } from './designer/DesignerScreen';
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

// The designer shows notices as its own toasts; the other screens show the newest one here.
function Notices({ showLatest }: { showLatest: boolean }) {
  const notice = showLatest ? latestNotice.value : undefined;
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
      {route === 'designer' ? <DesignerScreen /> : <RestrictedScreen route={route} />}
      <Notices showLatest={route !== 'designer'} />
    </main>
  );
}
