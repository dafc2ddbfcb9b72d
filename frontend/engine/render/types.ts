// The render output: per page a flat list of drawing operations in pixels ("ops"), a manifest, and
// the images generated on the way. Plain data, so it crosses the worker boundary as it is.

import type { BandType, ImageProps, ReportElement, Row, Scalar } from '../../model/types';
import type { ChartTexts } from '../chart/types';
import type { Scope } from '../expr';
import type { ResolvedStyle } from '../layout';

/** An op's box: top-left corner, width and height. */
export interface Box {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface TextOp extends Box {
  op: 'text';
  text: string;
  family: string;
  size: number;
  bold?: boolean;
  italic?: boolean;
  underline?: boolean;
  color: string;
  halign: string;
  valign: string;
  lineHeight?: number;
  /** Watermark only. */
  rotation?: number;
  opacity?: number;
}

export interface RectOp extends Box {
  op: 'rect';
  fill?: string;
  stroke?: string;
  strokeWidth?: number;
  radius?: number;
}

export interface EllipseOp extends Box {
  op: 'ellipse';
  fill?: string;
  stroke?: string;
  strokeWidth?: number;
}

export interface LineOp {
  op: 'line';
  x1: number;
  y1: number;
  x2: number;
  y2: number;
  color: string;
  thickness: number;
  dash?: number[];
}

export interface ImageOp extends Box {
  op: 'image';
  /** A document asset. */
  assetId: string;
  fit: ImageProps['fit'];
  /** What the image shows, for readers of a tagged PDF: the element's name, else the asset's. */
  alt?: string;
}

export interface BarcodeOp extends Box {
  op: 'barcode';
  /** A generated asset. */
  assetId: string;
  /** The encoded value as text. */
  alt?: string;
}

/**
 * A polygon or polyline: chart slices, areas and series lines. `points` holds x0, y0, x1, y1, … in page
 * pixels; a closed path joins its last point to its first and may be filled.
 */
export interface PathOp {
  op: 'path';
  points: number[];
  closed: boolean;
  fill?: string;
  stroke?: string;
  strokeWidth?: number;
}

export type Op = TextOp | RectOp | EllipseOp | LineOp | ImageOp | BarcodeOp | PathOp;

export interface AssetEntry {
  id: string;
  path: string;
  mime: string;
  width: number;
  height: number;
}

export interface Manifest {
  schemaVersion: 1;
  pageCount: number;
  assets: AssetEntry[];
  generatedBy: string;
}

export interface RenderedPage {
  width: number;
  height: number;
  ops: Op[];
}

/** One bookmark: a group header occurrence, where it is printed. */
export interface OutlineEntry {
  /** 1 = the outermost group. */
  level: number;
  /** The group key as printed. */
  text: string;
  /** From 1. */
  page: number;
  /** The header's top, px from the page's top. */
  y: number;
}

/** The pages of a render; `outline` is present only when the report has group headers. */
export interface RenderedPages {
  schemaVersion: 1;
  pages: RenderedPage[];
  outline?: OutlineEntry[];
}

export interface RenderResult {
  manifest: Manifest;
  pages: RenderedPages;
  /** Generated images: asset id → PNG bytes. */
  assets: Map<string, Uint8Array>;
}

/** What a renderer gets besides its element. */
export interface RenderContext {
  /** The element's top-left corner on the page. */
  x: number;
  y: number;
  style: ResolvedStyle;
  /** The band's evaluation scope. */
  scope: Scope;
  /** Registers a generated PNG image and answers its asset id. */
  addAsset(bytes: Uint8Array, width: number, height: number): string;
  /** The name of a document asset, when it has one. */
  assetName?(assetId: string): string | undefined;
  /** The type of the band the element stands in. */
  bandType?: BandType;
  /** The rows of a dataset other than the one driving the report; null for the driving one or an unknown id. */
  rowsOfDataset?(datasetId: string): readonly Row[] | null;
  /** Words charts write in the interface's language; absent: English. */
  chartTexts?: Partial<ChartTexts>;
}

/** Draws one element; coordinates may be unrounded, the caller rounds them. */
export type Renderer = (element: ReportElement, context: RenderContext) => Op[];

export interface RenderOptions {
  params?: Readonly<Record<string, Scalar>> | null;
  now?: Date | number | null;
  /** Renderers that add to or replace the built-in ones, by element kind. */
  renderers?: Readonly<Record<string, Renderer>>;
  generatedBy?: string;
  /** Words charts write in the interface's language; absent: English. */
  chartTexts?: Partial<ChartTexts>;
}
