// The shapes the layout engine shares with the renderers: a font as text metrics see it, and a style
// with every member resolved.

import type { FontFamily, HAlign, VAlign } from '../../model/types';

/** What text widths depend on: family, size in pixels, and bold. */
export interface Font {
  family: FontFamily;
  size: number;
  bold: boolean;
}

/** A complete style: the defaults with the element's style and its first holding condition merged over them. */
export interface ResolvedStyle {
  fontFamily: FontFamily;
  fontSize: number;
  bold: boolean;
  italic: boolean;
  underline: boolean;
  color: string;
  /** null: no background. */
  background: string | null;
  halign: HAlign;
  valign: VAlign;
  borderWidth: number;
  /** null: no border colour of its own. */
  borderColor: string | null;
  borderRadius: number;
  padding: number;
  lineHeight: number;
}
