// Rendering: a document's pages as flat lists of drawing ops in pixels, with a manifest and the
// images generated on the way; and the renderers of the element kinds, one table keyed by kind.

export type {
  AssetEntry, BarcodeOp, Box, EllipseOp, ImageOp, LineOp, Manifest, Op, OutlineEntry, RectOp, RenderContext, RenderedPage,
  RenderedPages, Renderer,
  RenderOptions, RenderResult, TextOp,
} from './types';
export { renderReport, withOutline } from './renderReport';
export { startRender, GENERATED_BY, type PageRenderer } from './startRender';
export { rendererMap } from './rendererMap';
export { roundOp, roundPx } from './roundOp';
