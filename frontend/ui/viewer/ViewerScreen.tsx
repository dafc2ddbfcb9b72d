// The read-only viewer: loads a pending job or the report named in the address (or lets the user pick
// one), shows its pages with the parameter dialog, print and PDF, and takes a newer job when the window
// regains focus. Loads never overlap; a retry starts over from a clean screen.

import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { createHttpDesktopApi } from '../../bridge/client';
import { showNotice } from '../../bridge/feedback';
import { checkShellPresence } from '../../bridge/presence';
import { reportParamOf } from '../../bridge/routes';
import { closeReport, openReport } from '../../bridge/session';
import { shellFlags } from '../../bridge/shellFlags';
import type { DesktopApi } from '../../bridge/types';
import type { ReportDocument } from '../../model';
import { exportShownPdf } from '../../preview/exportPdf';
import { closePreview, editParameters, openPreview } from '../../preview/openPreview';
import { previewedReport, previewState, zoomIn, zoomOut, zoomReset } from '../../preview/previewState';
import { printPreview } from '../../preview/printRoot';
import { locale } from '../i18n/locale';
import { translate } from '../i18n/translate';
import { loadPickedReport, loadViewer, type ViewerOutcome } from './loadViewer';
import { ModeError, ModeMessage } from './ModeState';
import { PagesPane } from './PagesPane';
import { reportLine } from './reportLine';
import './viewer.css';

type ViewerPhase = { phase: 'loading' } | ViewerOutcome;

export function ViewerScreen() {
  const [attempt, setAttempt] = useState(0);
  return <ViewerSession key={attempt} onRetry={() => setAttempt(n => n + 1)} />;
}

function ViewerSession({ onRetry }: { onRetry(): void }) {
  const client = useMemo(() => createHttpDesktopApi(), []);
  const [state, setState] = useState<ViewerPhase>({ phase: 'loading' });
  const session = useRef({ alive: true, busy: false, shellPresent: false });

  const show = (outcome: ViewerOutcome, pickedId?: string) => {
    setState(outcome);
    // A later load that shows no report leaves no earlier one open behind it.
    if (outcome.phase !== 'ready') return closeReport();
    openReport(outcome.doc, outcome.reportId);
    void openPreview();
    if (pickedId !== undefined) history.replaceState(history.state, '', `#/viewer?report=${encodeURIComponent(pickedId)}`);
  };

  // One load at a time: a load asked for while another runs is dropped.
  const load = async (pickedId?: string) => {
    const current = session.current;
    if (current.busy) return;
    current.busy = true;
    setState(shown => (shown.phase === 'picker' || shown.phase === 'no-report' ? shown : { phase: 'loading' }));
    closePreview();
    let outcome: ViewerOutcome;
    if (pickedId === undefined) {
      const result = await loadViewer(client, reportParamOf(location.hash));
      current.shellPresent = result.shellPresent;
      outcome = result.outcome;
    } else {
      outcome = await loadPickedReport(client, pickedId);
    }
    current.busy = false;
    if (current.alive) show(outcome, pickedId);
  };

  useEffect(() => {
    const current = session.current;
    const takeNewerJob = () => void checkForJob(client, current, () => void load());
    void checkShellPresence(client).then(() => {
      if (!current.alive) return;
      window.addEventListener('focus', takeNewerJob);
      document.addEventListener('visibilitychange', takeNewerJob);
      void load();
    });
    return () => {
      current.alive = false;
      window.removeEventListener('focus', takeNewerJob);
      document.removeEventListener('visibilitychange', takeNewerJob);
      closePreview();
      closeReport();
    };
  }, []);

  return (
    <section class="app-canvas mode-screen" data-screen="viewer" data-phase={state.phase}>
      <ViewerBar report={state.phase === 'ready' ? state.doc : undefined} client={client} />
      {state.phase === 'loading' && <ModeMessage>{translate('viewer.loading')}</ModeMessage>}
      {state.phase === 'no-report' && (
        <ModeMessage><h2>{translate('viewer.noReport')}</h2><p>{translate('viewer.noReportHint')}</p></ModeMessage>
      )}
      {state.phase === 'picker' && (
        <ModeMessage>
          <h2>{translate('viewer.picker.title')}</h2>
          {state.reports.length === 0 ? <p>{translate('viewer.picker.empty')}</p> : (
            <ul class="report-picker">
              {state.reports.map(item => (
                <li key={item.id}>
                  <button type="button" onClick={() => void load(item.id)}>{reportLine(item, locale.value)}</button>
                </li>
              ))}
            </ul>
          )}
        </ModeMessage>
      )}
      {state.phase === 'error' && <ModeError errorKey={state.key} retryKey="viewer.retry" onRetry={onRetry} />}
      {state.phase === 'ready' && <PagesPane />}
    </section>
  );
}

/** Looks for a newer job when the page comes back into view, unless the viewer is busy or asking. */
async function checkForJob(client: DesktopApi, session: { busy: boolean; shellPresent: boolean }, load: () => void) {
  if (document.visibilityState === 'hidden') return;
  if (!session.shellPresent || session.busy || previewState.parametersOpen.value) return;
  const pending = await client.getJob();
  if (pending.ok && pending.data.job) load();
}

function ViewerBar({ report, client }: { report: ReportDocument | undefined; client: DesktopApi }) {
  const [exporting, setExporting] = useState(false);
  const { pages, loading, document: doc, zoom } = previewState;
  // A render still running has not every page yet: printing now would leave some out.
  const nothingToPrint = pages.value.length === 0 || loading.value;

  const pdf = async () => {
    if (!doc.value) return;
    setExporting(true);
    const outcome = await exportShownPdf(client, doc.value, previewedReport());
    setExporting(false);
    showNotice(outcome.kind, outcome.text);
  };
  // Leaving the parameter dialog before the first render closes the preview; asking again reopens it.
  const parameters = () => (previewState.open.value ? editParameters() : void openPreview());

  return (
    <header>
      <h1 data-testid="viewer-title">{report ? report.meta.name : translate('viewer.title')}</h1>
      {report && (
        <>
          {report.parameters.length > 0 && <button type="button" onClick={parameters}>{translate('viewer.params')}</button>}
          <button type="button" onClick={zoomOut} aria-label={translate('preview.zoomOut')}>−</button>
          <button type="button" class="preview-zoom" onClick={zoomReset} title={translate('preview.zoomReset')}>
            {Math.round(zoom.value * 100)}%
          </button>
          <button type="button" onClick={zoomIn} aria-label={translate('preview.zoomIn')}>+</button>
          <button type="button" onClick={() => printPreview()} disabled={nothingToPrint}>{translate('preview.print')}</button>
          {shellFlags.shellPresent && (
            <button type="button" onClick={() => void pdf()} disabled={nothingToPrint || exporting}>{translate('viewer.pdf')}</button>
          )}
        </>
      )}
    </header>
  );
}
