// Rendering a whole report at once: every page of the layout drawn as a flat list of ops, band by band
// and element by element, each element by the renderer of its kind in its band's scope. A kind without
// a renderer fails the whole render, so no partial pages are ever answered. Generated images are
// numbered "ra1", "ra2", …

import { ok, type Result } from '../../model/result';
import type { ReportDocument } from '../../model/types';
import { startRender } from './startRender';
import type { OutlineEntry, RenderedPage, RenderedPages, RenderOptions, RenderResult } from './types';

export function renderReport(document: ReportDocument, options: RenderOptions = {}): Result<RenderResult> {
  const started = startRender(document, options);
  if (!started.ok) return started;
  const renderer = started.value;
  const pages = Array.from({ length: renderer.pageCount }, (_, index) => renderer.drawPage(index));
  return ok({ manifest: renderer.manifest(), pages: withOutline(pages, renderer.outline), assets: new Map(renderer.takeNewAssets()) });
}

/** The pages with the outline when there is one: a report without groups answers no `outline` at all. */
export function withOutline(pages: RenderedPage[], outline: readonly OutlineEntry[]): RenderedPages {
  return outline.length > 0 ? { schemaVersion: 1, pages, outline: [...outline] } : { schemaVersion: 1, pages };
}
