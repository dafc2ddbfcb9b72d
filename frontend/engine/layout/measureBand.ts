// Measuring: a band occurrence is as tall as its band, or taller where a visible can-grow text needs
// more room for its wrapped lines. Elements below a growing one keep their place.

import type { Band, ReportElement, TextElement } from '../../model/types';
import type { Scope } from '../expr';
import { elementText } from './elementText';
import type { StyleResolver } from './resolveStyle';
import type { ResolvedStyle } from './types';
import { wrapText } from './wrapText';

const isGrowingText = (element: ReportElement): element is TextElement =>
  element.visible && element.kind === 'text' && element.props.canGrow === true;

/** The lines of a text element's text within its box, less padding on both sides. */
export function textLines(element: TextElement, style: ResolvedStyle, scope: Scope): string[] {
  const font = { family: style.fontFamily, size: style.fontSize, bold: style.bold };
  return wrapText(elementText(element, scope), font, element.w - 2 * style.padding, element.props.wrap);
}

/** Whether a band can be taller than its height; other bands need no measuring. */
export const canGrow = (band: Band) => band.elements.some(isGrowingText);

export function measureBand(resolveStyle: StyleResolver, band: Band, scope: Scope): number {
  let height = band.height;
  for (const element of band.elements) {
    if (!isGrowingText(element)) continue;
    const style = resolveStyle(element.style, element.conditions, scope);
    const lines = textLines(element, style, scope);
    const needed = lines.length * style.fontSize * style.lineHeight + 2 * style.padding;
    height = Math.max(height, element.y + Math.max(element.h, needed));
  }
  return height;
}
