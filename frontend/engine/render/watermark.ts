// The watermark: one text op over the whole page, its text taken literally (not a template), drawn
// behind or in front of everything else on every page.

import type { Watermark } from '../../model/types';
import { roundPx } from './roundOp';
import type { TextOp } from './types';

const WATERMARK_DEFAULTS = {
  fontFamily: 'Arial', fontSize: 96, bold: true, italic: false, color: '#808080', opacity: 0.3, rotation: -45,
  placement: 'behind',
} as const;

/** The watermark's op; its font size alone stays unrounded. */
export function watermarkOp(watermark: Watermark, pageWidth: number, pageHeight: number): TextOp {
  const merged = { ...WATERMARK_DEFAULTS, ...definedMembers(watermark) };
  return {
    op: 'text', x: 0, y: 0, w: roundPx(pageWidth), h: roundPx(pageHeight), text: merged.text,
    family: merged.fontFamily, size: merged.fontSize, bold: merged.bold, italic: merged.italic, color: merged.color,
    halign: 'center', valign: 'middle', rotation: merged.rotation, opacity: merged.opacity,
  };
}

export const watermarkInFront = (watermark: Watermark) => watermark.placement === 'front';

// Members explicitly set to undefined must not hide the defaults.
const definedMembers = (watermark: Watermark): Watermark =>
  Object.fromEntries(Object.entries(watermark).filter(([, value]) => value !== undefined)) as unknown as Watermark;
