// Previews for the cards: a report rendered in the render worker, keeping its first page, its number of
// pages and the sources of its images. The render stops as soon as its first part arrives: a card shows
// one page, and the part already tells how many pages the whole report has. Any failure, loading or
// rendering, gives the "error" preview.

import { renderInWorker, type RenderClient, type RenderProgress } from '../../engine/worker/client';
import type { GeneratedAsset } from '../../engine/worker/protocol';
import type { RenderedPage } from '../../engine/render';
import type { ReportDocument } from '../../model';
import { previewSources } from '../../preview';
import { interfaceChartTexts } from '../../preview/chartTexts';
import type { Thumb } from './types';

export const errorThumb = (docVersion: number): Thumb =>
  ({ docVersion, page: 'error', pageCount: 'error', resolveSource: () => undefined });

interface FirstPage { page: RenderedPage; pageCount: number; assets: readonly GeneratedAsset[] }

/** The preview of `doc`; rendered by `render`, the page's worker unless a test gives another. */
export async function renderThumb(doc: ReportDocument, docVersion: number,
  render: RenderClient['render'] = renderInWorker): Promise<Thumb> {
  const stop = new AbortController();
  let early: RenderProgress | undefined;
  const onProgress = (progress: RenderProgress) => {
    if (early || progress.pages.length === 0) return;
    early = progress;
    stop.abort();
  };
  // Charts write "no data" and "other" in the interface's language, as in the preview.
  const answer = await render(doc, null, null, { onProgress, signal: stop.signal }, interfaceChartTexts());
  const shown: FirstPage | undefined = answer.ok
    ? answer.pages.pages[0] && { page: answer.pages.pages[0], pageCount: answer.pages.pages.length, assets: answer.assets }
    : early?.pages[0] && { page: early.pages[0], pageCount: early.pageCount, assets: early.assets };
  if (!shown) return errorThumb(docVersion);
  return {
    docVersion,
    page: shown.page,
    pageCount: shown.pageCount,
    resolveSource: previewSources({ generated: shown.assets, document: doc.assets }),
  };
}

/** A card needs a preview when it has none or the report changed since. */
export const needsThumb = (thumb: Thumb | undefined, docVersion: number): boolean =>
  thumb === undefined || thumb.docVersion !== docVersion;
