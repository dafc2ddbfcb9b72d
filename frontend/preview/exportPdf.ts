// The PDF action: the previewed report written to PDF by the shell, under the report's download name. The
// shell's own PDF writer comes first; when it fails in any way (an older shell without it, a write that
// failed, no answer at all) the print document goes to the shell's browser print instead. The message
// names the file written; a failure on both routes is a failed export. The print document is built in
// slices, so a long report leaves the interface responsive meanwhile. In an ordinary browser the shell's
// engine renders the PDF instead and the browser downloads it: such a page never sees the shell's folder.

import { renderPdfOnShell } from '../bridge/shellRender';
import type { DesktopApi } from '../bridge/types';
import { GENERATED_BY, type OutlineEntry } from '../engine/render';
import { downloadName, type ReportDocument, type Scalar } from '../model';
import { deliverFile, exportsToShell } from '../ui/datapanel/deliverFile';
import { translate } from '../ui/i18n/translate';
import type { Outcome } from './exportExcel';
import { renderParameters } from './parameterValues';
import { sessionStore } from './sessionStore';
import { printDocumentInSlices } from './printDocument';
import type { GeneratedAsset, RenderedPage, RenderManifest } from './types';

/** What the preview holds of a finished render. */
export interface RenderedReport {
  pages: readonly RenderedPage[];
  generated: readonly GeneratedAsset[];
  manifest?: RenderManifest;
  outline?: readonly OutlineEntry[];
}

/** Writes `report` of `doc` to PDF through the shell; answers the message to show. */
export async function exportPdf(client: Pick<DesktopApi, 'nativePdf' | 'browserPdf'>, doc: ReportDocument,
  report: RenderedReport): Promise<Outcome> {
  const name = downloadName(doc.meta.name, '.pdf', translate('doc.untitled'));
  const path = (await attempt(() => client.nativePdf({ name, title: doc.meta.name, result: nativeResult(report), assets: doc.assets })))
    ?? (await attempt(async () => client.browserPdf({ name, html: await printDocumentInSlices({
      pages: report.pages, assets: { generated: report.generated, document: doc.assets }, title: doc.meta.name,
    }) })));
  return path === undefined
    ? { kind: 'error', text: translate('feedback.pdfFailed') }
    : { kind: 'info', text: translate('feedback.pdfSaved', { path }) };
}

/** The PDF action of the preview and the viewer: the window prints the pages shown into the shell's folder, a
 * browser gets the shell's PDF as a download. */
export const exportShownPdf = (client: Pick<DesktopApi, 'nativePdf' | 'browserPdf' | 'download' | 'listReports'>,
  doc: ReportDocument, report: RenderedReport): Promise<Outcome> =>
  exportsToShell() ? exportPdf(client, doc, report) : exportRenderedPdf(client, doc);

/** The parameter values the preview renders `doc` with: the remembered ones, else the defaults. */
export const previewParameters = (doc: ReportDocument): Record<string, Scalar> =>
  renderParameters(doc.parameters, name => sessionStore.parameterValue(name));

/** The PDF rendered by the shell's engine, delivered as exports are: a download in a browser, the folder in the window. */
export async function exportRenderedPdf(client: Pick<DesktopApi, 'download' | 'listReports'>, doc: ReportDocument,
  params: Readonly<Record<string, Scalar>> = previewParameters(doc)): Promise<Outcome> {
  const rendered = await renderPdfOnShell(doc, params);
  if (!rendered.ok) return { kind: 'error', text: translate('feedback.pdfFailed') };
  const name = downloadName(doc.meta.name, '.pdf', translate('doc.untitled'));
  return deliverFile(client, { name, mime: 'application/pdf', bytes: rendered.data }, translate('feedback.pdfExported'));
}

// The path written, or undefined for a refusal, no answer, or anything thrown on the way (a body too
// large to build included).
async function attempt(call: () => Promise<{ ok: true; data: { path: string } } | { ok: false }>): Promise<string | undefined> {
  try {
    const answer = await call();
    return answer.ok ? answer.data.path : undefined;
  } catch {
    return undefined;
  }
}

function nativeResult({ pages, generated, manifest, outline }: RenderedReport) {
  return {
    manifest: manifest ?? { schemaVersion: 1, pageCount: pages.length, assets: [], generatedBy: GENERATED_BY },
    pages: { schemaVersion: 1, pages, ...(outline && outline.length > 0 ? { outline } : {}) },
    assets: generated,
  };
}
