// The designer's view state that is not part of the document: the canvas zoom and the example row.
// Zoom steps multiply or divide by 1.1, rounded to 2 decimals, and stay within 0.25..4.

import { signal } from '@preact/signals';
import { clampZoom, zoomedIn, zoomedOut } from '../../preview/zoom';

export const canvasZoom = signal(1);
export const previewRowIndex = signal(0);

export const zoomCanvasIn = () => { canvasZoom.value = zoomedIn(canvasZoom.value); };
export const zoomCanvasOut = () => { canvasZoom.value = zoomedOut(canvasZoom.value); };
export const zoomCanvasReset = () => { canvasZoom.value = 1; };

const FIT_SLACK = 16;

/** Fits the page's width into the visible canvas; a canvas without room gives 1. */
export function fitWidthZoom(visibleWidth: number, padding: number, pageWidth: number): number {
  const room = visibleWidth - 2 * padding - FIT_SLACK;
  if (!(room > 0) || !(pageWidth > 0)) return 1;
  return clampZoom(Math.round((room / pageWidth) * 100) / 100);
}

const WHEEL_LINE_PX = 16;

/** The zoom after a Ctrl+wheel turn: × 1.1 per 100 pixels of wheel, a line counting 16 pixels. */
export function wheelZoom(zoom: number, deltaY: number, deltaMode: number): number {
  const pixels = deltaMode === 1 ? deltaY * WHEEL_LINE_PX : deltaY;
  return clampZoom(zoom * 1.1 ** (-pixels / 100));
}

/** The scroll offset on one axis that keeps the point under the pointer in place across a zoom change. */
export function scrollKeepingPoint(scroll: number, pointerOffset: number, oldZoom: number, newZoom: number): number {
  return Math.max(0, scroll + (pointerOffset + scroll) * (newZoom / oldZoom - 1));
}
