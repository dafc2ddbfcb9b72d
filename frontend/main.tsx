// The application's entry: takes the start theme and language, settles the service worker for this
// origin and mounts the frame into #app; the designer in the shell's window asks its first questions.
import { render } from 'preact';
import { askEarly } from './bridge/earlyAnswers';
import { embedState } from './bridge/embedState';
import { routeOf } from './bridge/routes';
import { setUpServiceWorker } from './bridge/serviceWorker';
import { startTheme } from './bridge/theme';
import { startLocale } from './ui/i18n/locale';
import { App } from './ui/App';
import './ui/app.css';

// The designer in the shell's window asks for what its start-up needs while the rest of the page loads.
if (embedState.active && routeOf(location.hash) === 'designer') askEarly();
startTheme();
void setUpServiceWorker();
// The start language's dictionary first, so the first frame is already in the right language. The first
// screen does not wait for the shell's answers: waiting for them measured slower on a loaded machine than
// drawing meanwhile.
void startLocale().then(() => render(<App />, document.getElementById('app')!));
