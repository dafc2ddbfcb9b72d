// The application's entry: takes the start theme and language, settles the service worker for this
// origin and mounts the frame into #app.
import { render } from 'preact';
import { setUpServiceWorker } from './bridge/serviceWorker';
import { startTheme } from './bridge/theme';
import { startLocale } from './ui/i18n/locale';
import { App } from './ui/App';
import './ui/app.css';

startTheme();
void setUpServiceWorker();
// The start language's dictionary first, so the first frame is already in the right language.
void startLocale().then(() => render(<App />, document.getElementById('app')!));
