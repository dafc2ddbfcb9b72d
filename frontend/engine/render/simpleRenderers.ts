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
  return [{
    op: 'line', x1: x, y1: y, x2: x + element.w, y2: y + element.h, color: style.color, thickness,
    ...(dash !== undefined ? { dash: [...dash] } : {}),
  }];
}

/** A rectangle or ellipse; the shape's own colours and widths win over the style's. */
export function renderShape(element: ReportElement, { x, y, style }: RenderContext): Op[] {
  if (element.kind !== 'shape') return [];
  const { props } = element;
  const fill = props.fill ?? style.background;
  const stroke = props.stroke ?? style.borderColor;
  const strokeWidth = props.strokeWidth ?? style.borderWidth;
  const paint = {
    ...(fill != null ? { fill } : {}),
    ...(stroke != null ? { stroke } : {}),
    ...(strokeWidth !== 0 ? { strokeWidth } : {}),
  };
  const box = { x, y, w: element.w, h: element.h };
  if (props.shape === 'ellipse') return [{ op: 'ellipse', ...box, ...paint }];
  const radius = props.radius ?? style.borderRadius;
  return [{ op: 'rect', ...box, ...paint, ...(radius !== 0 ? { radius } : {}) }];
}
