// A path op as an image: an SVG polygon or polyline over the bounding box of its points (grown by half
// the stroke, so the stroke is not cut), as a data URI. One image element serves the preview, the
// designer canvas and the print document alike. Colours pass only as plain colour syntax.

import type { PathOp } from '../engine/render/types';
import { cssNumber, px, round2, safeCssColor } from './cssValues';

export interface PathBoxParts {
  geometry: Record<string, string>;
  src: string;
}

/** The image box of a path op; null for a path with fewer than two points or nothing to paint. */
export function pathBoxParts(op: PathOp): PathBoxParts | null {
  const points = Array.isArray(op.points) ? op.points.map((value) => (Number.isFinite(value) ? value : 0)) : [];
  const fill = op.closed ? safeCssColor(op.fill) : undefined;
  const stroke = safeCssColor(op.stroke);
  const strokeWidth = stroke ? (typeof op.strokeWidth === 'number' && op.strokeWidth > 0 ? op.strokeWidth : 1) : 0;
  if (points.length < 4 || (!fill && !stroke)) return null;
  let [left, top, right, bottom] = [Infinity, Infinity, -Infinity, -Infinity];
  for (let i = 0; i + 1 < points.length; i += 2) {
    left = Math.min(left, points[i]);
    right = Math.max(right, points[i]);
    top = Math.min(top, points[i + 1]);
    bottom = Math.max(bottom, points[i + 1]);
  }
  const pad = strokeWidth / 2;
  const [x, y] = [round2(left - pad), round2(top - pad)];
  const [w, h] = [round2(right + pad - x), round2(bottom + pad - y)];
  const list = [];
  for (let i = 0; i + 1 < points.length; i += 2) list.push(`${cssNumber(points[i])},${cssNumber(points[i + 1])}`);
  const paint = `fill="${fill ?? 'none'}"` + (stroke ? ` stroke="${stroke}" stroke-width="${cssNumber(strokeWidth)}" stroke-linejoin="round"` : '');
  const shape = `<${op.closed ? 'polygon' : 'polyline'} points="${list.join(' ')}" ${paint}/>`;
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${cssNumber(w)}" height="${cssNumber(h)}" viewBox="${cssNumber(x)} ${cssNumber(y)} ${cssNumber(w)} ${cssNumber(h)}">${shape}</svg>`;
  return {
    geometry: { left: px(x), top: px(y), width: px(w), height: px(h) },
    src: 'data:image/svg+xml,' + encodeURIComponent(svg),
  };
}
