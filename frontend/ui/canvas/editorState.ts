// The designer's view state for one page, none of it stored in the document: selection, active band, zoom,
// the side panels and the clipboard. Widths read back from storage are rounded and kept in their ranges.

import { clampWidth, RAIL_LEFT_RANGE, RAIL_RIGHT_RANGE } from '../../bridge/prefs';
import type { ClipboardEntry } from './clipboard';
import { round2 } from './geometry';
import type { Point } from './types';

export const RAIL_DEFAULT_WIDTHS = { left: 224, right: 256 } as const;

export interface EditorState {
  /** In selection order; the last is the primary element. */
  selection: string[];
  activeBandId?: string;
  zoom: number;
  leftRailWidth: number;
  rightRailWidth: number;
  leftRailCollapsed: boolean;
  rightRailCollapsed: boolean;
  cursor?: Point;
  viewportCenter?: Point;
  groupDrag?: { ids: string[]; dx: number; dy: number };
  previewRowIndex: number;
  clipboard: ClipboardEntry[];
}

export interface StoredRails { leftWidth?: unknown; rightWidth?: unknown; leftCollapsed?: unknown; rightCollapsed?: unknown }

/** A stored width: not a finite number gives the default, else rounded into its range. */
function storedWidth(value: unknown, fallback: number, range: { min: number; max: number }): number {
  return typeof value === 'number' && Number.isFinite(value) ? clampWidth(value, range) : fallback;
}

/** The state a page starts with, taking the rail values remembered for the tab. */
export function initialEditorState(rails: StoredRails = {}): EditorState {
  return {
    selection: [],
    zoom: 1,
    leftRailWidth: storedWidth(rails.leftWidth, RAIL_DEFAULT_WIDTHS.left, RAIL_LEFT_RANGE),
    rightRailWidth: storedWidth(rails.rightWidth, RAIL_DEFAULT_WIDTHS.right, RAIL_RIGHT_RANGE),
    leftRailCollapsed: rails.leftCollapsed === true,
    rightRailCollapsed: rails.rightCollapsed === true,
    previewRowIndex: 0,
    clipboard: [],
  };
}

/** The primary selected element: the last one selected. */
export const selectedElementId = (state: EditorState): string | undefined => state.selection.at(-1);

/** The pointer over the page as the status bar keeps it, rounded to 2 decimals. */
export const cursorPoint = (p: Point): Point => ({ x: round2(p.x), y: round2(p.y) });

/** Shift-click: adds the element, or removes it when it was selected. */
export function toggleSelected(selection: string[], id: string): string[] {
  return selection.includes(id) ? selection.filter(s => s !== id) : [...selection, id];
}
