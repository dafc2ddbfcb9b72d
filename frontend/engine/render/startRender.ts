// A render taken one page at a time: the whole layout first, so every page knows the page count, then
// each page drawn when it is asked for. Element kinds without a renderer are found before any page is
// drawn, so a render either fails at the start or draws every page it is asked for.

import { fail, ok, type Result } from '../../model/result';
import type { ReportDocument, Row } from '../../model/types';
import { reportBands } from '../layout/reportBands';
import { bandScope, createStyleResolver, layoutReport, scopeBase, type LayoutPage, type PlacedBand } from '../layout';
import { roundOp, roundPx } from './roundOp';
import { rendererMap } from './rendererMap';
import type { AssetEntry, Manifest, Op, OutlineEntry, RenderContext, RenderedPage, Renderer, RenderOptions } from './types';
import { watermarkInFront, watermarkOp } from './watermark';

export const GENERATED_BY = 'corvana-web 1.0.1';

/** A laid-out report whose pages are drawn on request, in any order, each once. */
export interface PageRenderer {
  pageCount: number;
  /** Draws page `index` (from 0). Generated images are numbered in the order pages are drawn. */
  drawPage(index: number): RenderedPage;
  /** The images generated since the last call, in order of creation. */
  takeNewAssets(): [string, Uint8Array][];
  /** The manifest of everything drawn so far. */
  manifest(): Manifest;
  /** Every group header occurrence of the whole report, known before any page is drawn. */
  outline: readonly OutlineEntry[];
}

const unknownKind = (kind: string) => ({ code: 'unknown-kind', message: `render: onbekend element-kind '${kind}' (registry, ADR 0005)` });

export function startRender(document: ReportDocument, options: RenderOptions = {}): Result<PageRenderer> {
  const renderers = rendererMap();
  for (const [kind, renderer] of Object.entries(options.renderers ?? {})) renderers.set(kind, renderer);
  const now = options.now ?? Date.now();
  const layout = layoutReport(document, { params: options.params, now });
  const missing = firstMissingKind(layout.pages.flatMap((page) => [page.header, ...page.bands, page.footer]), renderers);
  if (missing !== null) return fail(unknownKind(missing));

  const base = scopeBase(document, { params: options.params, now });
  const resolveStyle = createStyleResolver(document);
  const entries: AssetEntry[] = [];
  let fresh: [string, Uint8Array][] = [];
  const addAsset = (bytes: Uint8Array, width: number, height: number) => {
    const id = `ra${entries.length + 1}`;
    fresh.push([id, bytes]);
    entries.push({ id, path: `render/assets/${id}.png`, mime: 'image/png', width, height });
    return id;
  };
  const watermark = document.page.watermark;
  const mark = watermark ? watermarkOp(watermark, layout.pageWidth, layout.pageHeight) : null;
  const pageCount = layout.pages.length;
  const assetNames = new Map(document.assets.filter((asset) => asset.name).map((asset) => [asset.id, asset.name!]));
  const assetName = (assetId: string) => assetNames.get(assetId);
  const rowsOfDataset = otherDatasets(document);
  const { chartTexts } = options;

  const drawBand = (placed: PlacedBand, pageNum: number, ops: Op[]) => {
    const scope = bandScope(base, placed.row, placed.aggregates, pageNum, pageCount);
    base.lookup.setCurrentRow(placed.row);
    for (const element of placed.band.elements) {
      if (!element.visible) continue;
      const style = resolveStyle(element.style, element.conditions, scope);
      const context: RenderContext = {
        x: layout.marginLeft + element.x, y: placed.y + element.y, style, scope, addAsset, assetName,
        bandType: placed.band.type, rowsOfDataset, chartTexts,
      };
      for (const op of renderers.get(element.kind)!(element, context)) ops.push(roundOp(op));
    }
  };

  return ok({
    pageCount,
    outline: outlineOf(layout.pages),
    drawPage(index) {
      const page = layout.pages[index];
      const ops: Op[] = [];
      if (mark && !watermarkInFront(watermark!)) ops.push({ ...mark });
      for (const placed of [page.header, ...page.bands, page.footer]) if (placed) drawBand(placed, index + 1, ops);
      if (mark && watermarkInFront(watermark!)) ops.push({ ...mark });
      return { width: roundPx(layout.pageWidth), height: roundPx(layout.pageHeight), ops };
    },
    takeNewAssets() {
      const taken = fresh;
      fresh = [];
      return taken;
    },
    manifest: () => ({ schemaVersion: 1, pageCount, assets: [...entries], generatedBy: options.generatedBy ?? GENERATED_BY }),
  });
}

// The rows of every dataset but the driving one, whose rows in scope the bands already know.
function otherDatasets(document: ReportDocument): (datasetId: string) => readonly Row[] | null {
  const driving = reportBands(document).rows;
  const byId = new Map(document.datasets.filter((dataset) => dataset.rows !== driving).map((dataset) => [dataset.id, dataset.rows]));
  return (datasetId) => byId.get(datasetId) ?? null;
}

// One entry per group header placed, in page order.
function outlineOf(pages: readonly LayoutPage[]): OutlineEntry[] {
  const outline: OutlineEntry[] = [];
  pages.forEach((page, index) => {
    for (const { groupStart, y } of page.bands) {
      if (groupStart) outline.push({ level: groupStart.level, text: groupStart.key, page: index + 1, y: roundPx(y) });
    }
  });
  return outline;
}

// The first visible element, in page order, whose kind has no renderer.
function firstMissingKind(placed: (PlacedBand | null)[], renderers: Map<string, Renderer>): string | null {
  const checked = new Set<PlacedBand['band']>();
  for (const entry of placed) {
    if (!entry || checked.has(entry.band)) continue;
    checked.add(entry.band);
    const element = entry.band.elements.find((e) => e.visible && !renderers.has(e.kind));
    if (element) return String(element.kind);
  }
  return null;
}
