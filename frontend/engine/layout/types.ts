// The shapes the layout engine shares with the renderers: a font as text metrics see it, a style with
// every member resolved, and the layout's input and result.

import type { Band, FontFamily, HAlign, Row, Scalar, VAlign } from '../../model/types';
import type { AggregateRows } from '../expr';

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

/** What a layout needs besides the document. */
export interface LayoutOptions {
  /** Parameter name → value; each parameter's `defaultValue` when absent. */
  params?: Readonly<Record<string, Scalar>> | null;
  /** The instant of `now()` and `today()`, fixed for the whole layout (the current time when absent). */
  now?: Date | number | null;
}

/** Where a group begins: its level (1 = outermost) and its key as printed. Bookmarks are made of these. */
export interface GroupStart {
  level: number;
  key: string;
}

/** One band occurrence before pagination: its row, the rows its aggregates see, its measured height. */
export interface SequenceItem {
  band: Band;
  row: Row | null;
  aggregates: AggregateRows;
  height: number;
  /** Set on a group header's occurrence. */
  groupStart?: GroupStart;
}

/** One band on one page; `y` is measured from the top of the page. */
export interface PlacedBand {
  band: Band;
  y: number;
  height: number;
  row: Row | null;
  aggregates: AggregateRows;
  /** Set on a group header's occurrence. */
  groupStart?: GroupStart;
}

export interface LayoutPage {
  header: PlacedBand | null;
  bands: PlacedBand[];
  footer: PlacedBand | null;
}

/** Pages of placed bands; all lengths in pixels. */
export interface LayoutResult {
  pageWidth: number;
  pageHeight: number;
  marginLeft: number;
  contentTop: number;
  contentBottom: number;
  pages: LayoutPage[];
  /** Whether the layout ran twice because something refers to the page count. */
  secondPass: boolean;
}
