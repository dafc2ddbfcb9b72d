// Previews for the cards: a report rendered in the render worker, keeping its first page, its number of
// pages and the sources of its images. Any failure, loading or rendering, gives the "error" preview.

import { renderInWorker, type RenderClient } from '../../engine/worker/client';
import type { ReportDocument } from '../../model';
import { previewSources } from '../../preview';
import type { Thumb } from './types';

export const errorThumb = (docVersion: number): Thumb =>
  ({ docVersion, page: 'error', pageCount: 'error', resolveSource: () => undefined });

/** The preview of `doc`; rendered by `render`, the page's worker unless a test gives another. */
export async function renderThumb(doc: ReportDocument, docVersion: number,
  render: RenderClient['render'] = renderInWorker): Promise<Thumb> {
  const answer = await render(doc);
  const first = answer.ok ? answer.pages.pages[0] : undefined;
  if (!answer.ok || !first) return errorThumb(docVersion);
  return {
    docVersion,
    page: first,
    pageCount: answer.pages.pages.length,
    resolveSource: previewSources({ generated: answer.assets, document: doc.assets }),
  };
}

/** A card needs a preview when it has none or the report changed since. */
export const needsThumb = (thumb: Thumb | undefined, docVersion: number): boolean =>
  thumb === undefined || thumb.docVersion !== docVersion;
