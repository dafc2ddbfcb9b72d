// The renderers of images, lines and shapes: one op each over the element's box.

import type { ReportElement } from '../../model/types';
import type { Op, RenderContext } from './types';

/**
 * The document asset in its box; an asset without data still gets its op (consumers draw a placeholder).
 * Its alternative text is the element's name, else the asset's, else absent.
 */
export function renderImage(element: ReportElement, { x, y, assetName }: RenderContext): Op[] {
  if (element.kind !== 'image') return [];
  const { assetId, fit } = element.props;
  const alt = element.name || assetName?.(assetId);
  return [{ op: 'image', x, y, w: element.w, h: element.h, assetId, fit, ...(alt ? { alt } : {}) }];
}

/** From the box's top-left to its bottom-right corner. */
export function renderLine(element: ReportElement, { x, y, style }: RenderContext): Op[] {
  if (element.kind !== 'line') return [];
  const { thickness, dash } = element.props;
  const x2 = x + element.w;
  const y2 = y + element.h;
  const { color } = style;
  // One literal each, members in the order of the charts' lines, so every line op without a dash
  // has one shape and the code reading ops sees no more than two.
  return [dash !== undefined
    ? { op: 'line', x1: x, y1: y, x2, y2, color, thickness, dash: [...dash] }
    : { op: 'line', x1: x, y1: y, x2, y2, color, thickness }];
}

/** A rectangle or ellipse; the shape's own colours and widths win over the style's. */
export function renderShape(element: ReportElement, { x, y, style }: RenderContext): Op[] {
  if (element.kind !== 'shape') return [];
  const { props } = element;
  const fill = props.fill ?? style.background;
  const stroke = props.stroke ?? style.borderColor;
  const strokeWidth = props.strokeWidth ?? style.borderWidth;
  const { w, h } = element;
  const radius = props.radius ?? style.borderRadius;
  if (props.shape !== 'ellipse' && radius === 0) {
    // The usual paints as one literal each, members in the order of text elements' and charts'
    // rects, so rects of the same members share one shape whoever drew them.
    const filled = fill != null;
    const stroked = stroke != null && strokeWidth !== 0;
    if (filled && stroked) return [{ op: 'rect', x, y, w, h, fill, stroke, strokeWidth }];
    if (filled && stroke == null && strokeWidth === 0) return [{ op: 'rect', x, y, w, h, fill }];
    if (!filled && stroked) return [{ op: 'rect', x, y, w, h, stroke, strokeWidth }];
  }
  const paint = {
    ...(fill != null ? { fill } : {}),
    ...(stroke != null ? { stroke } : {}),
    ...(strokeWidth !== 0 ? { strokeWidth } : {}),
  };
  const box = { x, y, w, h };
  if (props.shape === 'ellipse') return [{ op: 'ellipse', ...box, ...paint }];
  return [{ op: 'rect', ...box, ...paint, ...(radius !== 0 ? { radius } : {}) }];
}
