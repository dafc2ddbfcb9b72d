// Measuring: a band occurrence is as tall as its band, or taller where a visible can-grow text needs
// more room for its wrapped lines. Elements below a growing one keep their place.

import type { Band, ReportDocument, ReportElement, TextElement } from '../../model/types';
import type { Scope } from '../expr';
import { elementText } from './elementText';
import { resolveStyle } from './resolveStyle';
import type { ResolvedStyle } from './types';
import { wrapText } from './wrapText';

const isGrowingText = (element: ReportElement): element is TextElement =>
  element.visible && element.kind === 'text' && element.props.canGrow === true;

/** The lines of a text element's text within its box, less padding on both sides. */
export function textLines(element: TextElement, style: ResolvedStyle, scope: Scope): string[] {
  const font = { family: style.fontFamily, size: style.fontSize, bold: style.bold };
  return wrapText(elementText(element, scope), font, element.w - 2 * style.padding, element.props.wrap);
}

export function measureBand(document: Pick<ReportDocument, 'styles'>, band: Band, scope: Scope): number {
  let height = band.height;
  for (const element of band.elements) {
    if (!isGrowingText(element)) continue;
    const style = resolveStyle(document, element.style, element.conditions, scope);
    const lines = textLines(element, style, scope);
    const needed = lines.length * style.fontSize * style.lineHeight + 2 * style.padding;
    height = Math.max(height, element.y + Math.max(element.h, needed));
  }
  return height;
}
