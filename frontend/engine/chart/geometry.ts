// Rectangles of the chart's parts, in page pixels.

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** `rect` with `top`, `right`, `bottom` and `left` taken off its sides, never below zero size. */
export function inset(rect: Rect, top: number, right: number, bottom: number, left: number): Rect {
  return { x: rect.x + left, y: rect.y + top, w: Math.max(0, rect.w - left - right), h: Math.max(0, rect.h - top - bottom) };
}
