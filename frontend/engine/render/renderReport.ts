// Rendering: the layout's pages drawn as flat lists of ops, band by band and element by element,
// each element by the renderer of its kind in its band's scope. A kind without a renderer fails the
// whole render, so no partial pages are ever answered. Generated images are numbered "ra1", "ra2", …

import { fail, ok, type Result } from '../../model/result';
import type { ReportDocument } from '../../model/types';
import { bandScope, createStyleResolver, layoutReport, scopeBase, type PlacedBand } from '../layout';
import { roundOp, roundPx } from './roundOp';
import { rendererMap } from './rendererMap';
import type { AssetEntry, Op, RenderedPage, RenderOptions, RenderResult } from './types';
import { watermarkInFront, watermarkOp } from './watermark';

export const GENERATED_BY = 'corvana-web 1.0.1';

const unknownKind = (kind: string) => ({ code: 'unknown-kind', message: `render: onbekend element-kind '${kind}' (registry, ADR 0005)` });

export function renderReport(document: ReportDocument, options: RenderOptions = {}): Result<RenderResult> {
  const renderers = rendererMap();
  for (const [kind, renderer] of Object.entries(options.renderers ?? {})) renderers.set(kind, renderer);
  const now = options.now ?? Date.now();
  const layout = layoutReport(document, { params: options.params, now });
  const base = scopeBase(document, { params: options.params, now });
  const resolveStyle = createStyleResolver(document);
  const assets = new Map<string, Uint8Array>();
  const entries: AssetEntry[] = [];
  const addAsset = (bytes: Uint8Array, width: number, height: number) => {
    const id = `ra${entries.length + 1}`;
    assets.set(id, bytes);
    entries.push({ id, path: `render/assets/${id}.png`, mime: 'image/png', width, height });
    return id;
  };
  const watermark = document.page.watermark;
  const mark = watermark ? watermarkOp(watermark, layout.pageWidth, layout.pageHeight) : null;
  const pageCount = layout.pages.length;

  // Draws a band's visible elements onto `ops`; answers the first kind without a renderer, if any.
  const drawBand = (placed: PlacedBand, pageNum: number, ops: Op[]): string | null => {
    const scope = bandScope(base, placed.row, placed.aggregates, pageNum, pageCount);
    base.lookup.setCurrentRow(placed.row);
    for (const element of placed.band.elements) {
      if (!element.visible) continue;
      const renderer = renderers.get(element.kind);
      if (renderer === undefined) return String(element.kind);
      const style = resolveStyle(element.style, element.conditions, scope);
      const context = { x: layout.marginLeft + element.x, y: placed.y + element.y, style, scope, addAsset };
      for (const op of renderer(element, context)) ops.push(roundOp(op));
    }
    return null;
  };

  const pages: RenderedPage[] = [];
  for (const [index, page] of layout.pages.entries()) {
    const ops: Op[] = [];
    if (mark && !watermarkInFront(watermark!)) ops.push({ ...mark });
    for (const placed of [page.header, ...page.bands, page.footer]) {
      const missing = placed ? drawBand(placed, index + 1, ops) : null;
      if (missing !== null) return fail(unknownKind(missing));
    }
    if (mark && watermarkInFront(watermark!)) ops.push({ ...mark });
    pages.push({ width: roundPx(layout.pageWidth), height: roundPx(layout.pageHeight), ops });
  }

  return ok({
    manifest: { schemaVersion: 1, pageCount, assets: entries, generatedBy: options.generatedBy ?? GENERATED_BY },
    pages: { schemaVersion: 1, pages },
    assets,
  });
}
