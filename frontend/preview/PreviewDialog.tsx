// The preview dialog: the rendered pages at the chosen zoom, shown as they arrive, with print, PDF (only
// when the shell answered its ping) and Excel. Print and PDF wait until every page is there. The print
// root follows the pages shown, so the browser's print matches them.

import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { createHttpDesktopApi } from '../bridge/client';
import { showNotice } from '../bridge/feedback';
import { shellFlags } from '../bridge/shellFlags';
import type { DesktopApi } from '../bridge/types';
import { labelled, translate } from '../ui/i18n/translate';
import { exportExcel, type WorkbookKind } from './exportExcel';
import { exportShownPdf, previewParameters } from './exportPdf';
import { previewSources } from './imageSources';
import { useModalKeys } from './dialogFocus';
import { closePreview, editParameters } from './openPreview';
import { ParameterDialog } from './ParameterDialog';
import { previewedReport, previewState, zoomIn, zoomOut, zoomReset } from './previewState';
import { printPreview, removePrintRoot, updatePrintRoot } from './printRoot';
import { PageList } from './PageList';
import './preview.css';

export interface PreviewDialogProps {
  /** The shell client; the page's own by default. */
  client?: Pick<DesktopApi, 'nativePdf' | 'browserPdf' | 'download' | 'listReports'>;
  /** Shows the outcome of an action to the user, already translated; the frame's notice by default. */
  onNotice?(kind: 'info' | 'error', text: string): void;
}

let pageClient: DesktopApi | undefined;
const defaultClient = () => (pageClient ??= createHttpDesktopApi());

export function PreviewDialog({ client = defaultClient(), onNotice = showNotice }: PreviewDialogProps) {
  const shellPresent = shellFlags.shellPresent;
  const { open, loading, parametersOpen, error, pages, pageCount, assets, document: doc, zoom } = previewState;
  const [exporting, setExporting] = useState(false);
  const [currentPage, setCurrentPage] = useState(1);
  const dialog = useRef<HTMLElement>(null);
  const closeButton = useRef<HTMLButtonElement>(null);
  // The parameter dialog over the preview has the keyboard while it shows.
  useModalKeys(dialog, open.value, () => closeButton.current, closePreview, parametersOpen.value);
  const placeholderText = translate('canvas.imagePlaceholder');
  const resolveSource = useMemo(
    () => previewSources({ generated: assets.value, document: doc.value?.assets ?? [] }),
    [assets.value, doc.value],
  );

  useEffect(() => {
    if (open.value) updatePrintRoot(pages.value, resolveSource, placeholderText);
    else removePrintRoot();
  }, [open.value, pages.value, resolveSource, placeholderText]);
  useEffect(() => removePrintRoot, []);

  if (!open.value) return null;
  // A render still running has not every page yet: printing now would leave some out.
  const nothingToPrint = pages.value.length === 0 || loading.value;

  const excel = async (kind: WorkbookKind) => {
    if (!doc.value) return;
    const outcome = await exportExcel(doc.value, client, kind, previewParameters(doc.value));
    onNotice(outcome.kind, outcome.text);
  };

  const pdf = async () => {
    if (!doc.value) return;
    setExporting(true);
    const outcome = await exportShownPdf(client, doc.value, previewedReport());
    setExporting(false);
    onNotice(outcome.kind, outcome.text);
  };

  return (
    <div class="preview-backdrop">
      <section ref={dialog} class="preview-dialog" role="dialog" aria-modal="true" aria-labelledby="preview-title">
        <header class="preview-bar">
          <h2 id="preview-title">{translate('preview.title')}</h2>
          <button type="button" onClick={zoomOut} title={translate('preview.zoomOut')} aria-label={translate('preview.zoomOut')}>−</button>
          <button type="button" class="preview-zoom" onClick={zoomReset} title={translate('preview.zoomReset')}>
            {Math.round(zoom.value * 100)}%
          </button>
          <button type="button" onClick={zoomIn} title={translate('preview.zoomIn')} aria-label={translate('preview.zoomIn')}>+</button>
          {pages.value.length > 0 && (
            <span class="preview-page-of" data-testid="preview-page-of">
              {translate('preview.pageOf', { n: Math.min(currentPage, Math.max(pageCount.value, pages.value.length)), max: Math.max(pageCount.value, pages.value.length) })}
            </span>
          )}
          {(doc.value?.parameters.length ?? 0) > 0 && (
            <button type="button" onClick={editParameters}>{translate('viewer.params')}</button>
          )}
          <button type="button" onClick={() => printPreview()} disabled={nothingToPrint}>{translate('preview.print')}</button>
          {shellPresent && (
            <button type="button" onClick={() => void pdf()} disabled={nothingToPrint || exporting}>{translate('preview.pdf')}</button>
          )}
          <button type="button" onClick={() => void excel('data')} disabled={!doc.value}>{translate('preview.excel')}</button>
          <button type="button" onClick={() => void excel('report')} disabled={!doc.value}>{translate('preview.excelReport')}</button>
          <button type="button" ref={closeButton} onClick={closePreview}>{translate('preview.close')}</button>
        </header>
        {loading.value && <div class="preview-status" role="status">{translate('preview.loading')}</div>}
        {error.value !== undefined && (
          <div class="preview-status" data-kind="error" role="alert" title={error.value}>
            {labelled(translate('preview.renderError'), error.value ?? '')}
          </div>
        )}
        <PageList pages={pages.value} pageCount={pageCount.value} zoom={zoom.value} resolveSource={resolveSource}
          placeholderText={placeholderText} label={translate('preview.title')} testId="preview-pages" onCurrentPage={setCurrentPage} />
      </section>
      {parametersOpen.value && doc.value && <ParameterDialog parameters={doc.value.parameters} />}
    </div>
  );
}
