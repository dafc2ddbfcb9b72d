// The application's entry: takes the start language and theme, settles the service worker for this
// origin and mounts the frame into #app.
import { render } from 'preact';
import { setUpServiceWorker } from './bridge/serviceWorker';
import { startTheme } from './bridge/theme';
import { startLocale } from './ui/i18n/locale';
import { App } from './ui/App';
import './ui/app.css';

startLocale();
startTheme();
void setUpServiceWorker();
render(<App />, document.getElementById('app')!);
