// Zooming the canvas about a point: Ctrl+wheel changes the zoom and scrolls so the page point under the
// pointer stays under it. The zoom steps and fit width live with the designer's view state.

import { scrollKeepingPoint, wheelZoom } from '../designer/designerView';
import type { Point } from './types';

export { fitWidthZoom } from '../designer/designerView';
export { clampZoom, zoomedIn, zoomedOut } from '../../preview/zoom';

/** The zoom display: "125%". */
export const zoomLabel = (zoom: number): string => `${Math.round(zoom * 100)}%`;

/** The zoom and scroll after a Ctrl+wheel turn with the pointer at `pointer` in the scrolled area. */
export function zoomAtPointer(zoom: number, scroll: Point, pointer: Point, deltaY: number, deltaMode: number): { zoom: number; scroll: Point } {
  const next = wheelZoom(zoom, deltaY, deltaMode);
  return {
    zoom: next,
    scroll: { x: scrollKeepingPoint(scroll.x, pointer.x, zoom, next), y: scrollKeepingPoint(scroll.y, pointer.y, zoom, next) },
  };
}
