// The render output as the preview and the PDF document read it: pages of drawing ops in pixels, the
// manifest and the generated images, plus the HTML box every op becomes.

import type { Manifest, OutlineEntry, RenderedPage } from '../engine/render';
import type { GeneratedAsset } from '../engine/worker/protocol';
import type { Asset, ReportDocument, Scalar } from '../model';

export type {
  BarcodeOp, EllipseOp, ImageOp, LineOp, Manifest as RenderManifest, Op as RenderOp, RectOp, RenderedPage, TextOp,
} from '../engine/render';

/** The box members shared by every op except the line. */
export interface BoxGeometry { x: number; y: number; w: number; h: number }

/** A PNG the render made (a barcode), by its id ("ra1", "ra2", …). */
export type { GeneratedAsset } from '../engine/worker/protocol';

/** The images a page may show: the ones the render generated and the document's own. */
export interface PageAssets { generated: readonly GeneratedAsset[]; document: readonly Asset[] }

/** Where an op's image comes from: image ops name document assets, barcode ops generated ones. */
export type AssetOrigin = 'document' | 'generated';

/** The URL of an asset, or undefined when it has none to show. */
export type ResolveSource = (assetId: string, origin: AssetOrigin) => string | undefined;

/**
 * One op as HTML: a text box, an image, or a placeholder for an image that has no source. Style members
 * are camelCase CSS property names in writing order, their values already safe to place in CSS.
 */
export interface HtmlBox {
  kind: 'div' | 'img' | 'placeholder';
  style: Record<string, string>;
  text?: string;
  src?: string;
  classes: string[];
}

/** What a preview render answers: the pages with their manifest and generated images, or a message. */
export type PreviewRenderAnswer =
  | { ok: true; manifest: Manifest; pages: RenderedPage[]; assets: GeneratedAsset[]; outline?: OutlineEntry[] }
  | { ok: false; error: string };

/** The pages of a render still running, in order, with the images they use and the number it will reach. */
export interface PreviewProgress { pageCount: number; pages: readonly RenderedPage[]; assets: readonly GeneratedAsset[] }

/** Watches a preview render: its pages as they arrive, and a signal that cancels it. */
export interface PreviewRenderWatch { onProgress(progress: PreviewProgress): void; signal: AbortSignal }

/**
 * Renders `doc` with parameter values by name at the instant `now` (milliseconds since the epoch). It may
 * report pages as they arrive; the answer still holds every page.
 */
export type PreviewRender = (doc: ReportDocument, params: Record<string, Scalar>, now: number,
  watch?: PreviewRenderWatch) => Promise<PreviewRenderAnswer>;
