// The preview's state for the page: whether it is open, rendering or asking for parameters, the last
// error, the last successful render with the document it came from (or the pages of the running one
// so far, with the number it will reach), and the zoom.

import { signal } from '@preact/signals';
import type { ReportDocument } from '../model';
import type { OutlineEntry } from '../engine/render';
import type { GeneratedAsset, RenderedPage, RenderManifest } from './types';
import { clampZoom, zoomedIn, zoomedOut } from './zoom';

export const previewState = {
  open: signal(false),
  loading: signal(false),
  parametersOpen: signal(false),
  /** The message of the last failed render. */
  error: signal<string | undefined>(undefined),
  pages: signal<readonly RenderedPage[]>([]),
  /** The number of pages of the render shown; more than `pages` while a render's pages still arrive. */
  pageCount: signal(0),
  assets: signal<readonly GeneratedAsset[]>([]),
  manifest: signal<RenderManifest | undefined>(undefined),
  /** The group header occurrences of the last render, for the PDF's bookmarks. */
  outline: signal<readonly OutlineEntry[] | undefined>(undefined),
  /** The document being previewed; its name and assets go into the PDF. */
  document: signal<ReportDocument | undefined>(undefined),
  zoom: signal(1),
};

/** Clears the pages, assets, manifest and error. */
export function resetPreview(): void {
  previewState.pages.value = [];
  previewState.pageCount.value = 0;
  previewState.assets.value = [];
  previewState.manifest.value = undefined;
  previewState.outline.value = undefined;
  previewState.error.value = undefined;
}

/** The render shown, as the PDF action takes it. */
export function previewedReport() {
  const { pages, assets, manifest, outline } = previewState;
  return { pages: pages.value, generated: assets.value, manifest: manifest.value, outline: outline.value };
}

export function setZoom(zoom: number): void {
  previewState.zoom.value = clampZoom(zoom);
}

export function zoomIn(): void {
  previewState.zoom.value = zoomedIn(previewState.zoom.value);
}

export function zoomOut(): void {
  previewState.zoom.value = zoomedOut(previewState.zoom.value);
}

export function zoomReset(): void {
  previewState.zoom.value = 1;
}
