// The designer's shared view state for the open page: selection, active band, collapsed bands in the
// structure tree, the clipboard and the element the tree should scroll to. Canvas, tree, layers, data
// panel and inspector all read and write these signals; none of it is stored in the document.

import { batch, signal } from '@preact/signals';
import type { ClipboardEntry } from '../canvas/clipboard';
import type { Point } from '../canvas/types';

/** Selected element ids in selection order; the last one is the primary element. */
export const selection = signal<string[]>([]);
/** The band that receives new and pasted elements. */
export const activeBandId = signal<string | undefined>(undefined);
/** Bands folded shut in the structure tree. */
export const collapsedBands = signal<ReadonlySet<string>>(new Set());
/** Elements copied or cut last; lives as long as the page. */
export const clipboard = signal<ClipboardEntry[]>([]);
/** The pointer over the page in document pixels, or none outside it. */
export const cursor = signal<Point | undefined>(undefined);
/** The centre of the visible canvas in document pixels, once known. */
export const viewportCenter = signal<Point | undefined>(undefined);
/** An element the tree should expand to and scroll into view; the counter makes repeats count. */
export const revealRequest = signal<{ elementId: string; serial: number } | undefined>(undefined);

/** The primary selected element: the last one selected. */
export const primaryElementId = (): string | undefined => selection.value.at(-1);

/** Selects `ids` (in that order) and, when given, activates `bandId`. */
export function select(ids: string[], bandId?: string): void {
  batch(() => {
    selection.value = ids;
    if (bandId !== undefined) activeBandId.value = bandId;
  });
}

/** Asks the tree to show an element: its band is expanded and its row scrolled into view. */
export function revealElement(elementId: string): void {
  revealRequest.value = { elementId, serial: (revealRequest.value?.serial ?? 0) + 1 };
}

export function setBandCollapsed(bandId: string, collapsed: boolean): void {
  const next = new Set(collapsedBands.value);
  if (collapsed) next.add(bandId); else next.delete(bandId);
  collapsedBands.value = next;
}

/** Back to a fresh page: called when another report is opened. */
export function resetEditor(): void {
  batch(() => {
    selection.value = [];
    activeBandId.value = undefined;
    collapsedBands.value = new Set();
    cursor.value = undefined;
    revealRequest.value = undefined;
  });
}
