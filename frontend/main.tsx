// The application's entry: takes the start theme and language, settles the service worker for this
// origin and mounts the frame into #app; the designer in the shell's window asks its first questions.
import { render } from 'preact';
import { askEarly, earlyAnswersIn } from './bridge/earlyAnswers';
import { embedState } from './bridge/embedState';
import { routeOf } from './bridge/routes';
import { setUpServiceWorker } from './bridge/serviceWorker';
import { startTheme } from './bridge/theme';
import { startLocale } from './ui/i18n/locale';
import { App } from './ui/App';
import './ui/app.css';

// How long the first screen waits at most for the shell's first answers.
const EARLY_ANSWERS_WAIT_MS = 150;

// The designer in the shell's window asks for what its start-up needs while the rest of the page loads.
if (embedState.active && routeOf(location.hash) === 'designer') askEarly();
startTheme();
void setUpServiceWorker();
// The start language's dictionary first, so the first frame is already in the right language, and the
// shell's first answers, so that it already holds the designer's report.
void Promise.all([startLocale(), earlyAnswersIn(EARLY_ANSWERS_WAIT_MS)])
  .then(() => render(<App />, document.getElementById('app')!));
