// Rendering for the shell: the whole report laid out and drawn in one go, answered in the shape the
// shell's PDF route reads (the same body the page posts), so both routes draw from one reader. Also
// the print document and the workbook of the same document.

import { exportExcelWorkbook } from '../export';
import { renderReport, type RenderResult } from '../engine/render';
import { encodeBase64, fail, ok, type ErrorInfo, type ReportDocument, type Result, type Scalar } from '../model';
import { printDocument } from '../preview/printDocument';
import { chartTexts } from './messages';

export interface RenderInput {
  doc: ReportDocument;
  params: Record<string, Scalar>;
  /** The instant of now() and today(); the current time when absent. */
  now?: number;
}

export function renderOnce({ doc, params, now }: RenderInput): Result<RenderResult, ErrorInfo> {
  const rendered = renderReport(doc, { params, now: now ?? Date.now(), chartTexts: chartTexts() });
  return rendered.ok ? rendered : fail(rendered.error);
}

/** The PDF route's body: title, render result with its generated images, and the document's images. */
export function pdfBody(input: RenderInput): Result<string, ErrorInfo> {
  const rendered = renderOnce(input);
  if (!rendered.ok) return rendered;
  const { manifest, pages, assets } = rendered.value;
  const generated = [...assets].map(([id, bytes]) => ({ id, mime: 'image/png', data: encodeBase64(bytes) }));
  const own = input.doc.assets.filter(asset => asset.data !== undefined).map(({ id, mime, data }) => ({ id, mime, data }));
  return ok(JSON.stringify({ title: input.doc.meta.name, result: { manifest, pages, assets: generated }, assets: own }));
}

/** The print document of the rendered pages, as the browser route prints it. */
export function printHtml(input: RenderInput): Result<string, ErrorInfo> {
  const rendered = renderOnce(input);
  if (!rendered.ok) return rendered;
  const generated = [...rendered.value.assets].map(([id, bytes]) => ({ id, bytes }));
  return ok(printDocument({ pages: rendered.value.pages.pages, assets: { generated, document: input.doc.assets }, title: input.doc.meta.name }));
}

/** The designer's Excel export of the document. */
export function exportXlsx(doc: ReportDocument): Result<Uint8Array, ErrorInfo> {
  return ok(exportExcelWorkbook(doc));
}
