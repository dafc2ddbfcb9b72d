// Where the structure tree's focus and selection go: a stable key per row, the row that stands for the
// current selection (the focus falls back to it when its row disappears) and what a click on an element
// row selects.

import type { Band } from '../../model';
import type { TreeRow } from '../canvas/treeKeys';

/** A key that names the same row across renders: bands and elements never share an id space here. */
export const rowKey = (row: TreeRow): string => (row.kind === 'band' ? `band:${row.bandId}` : `element:${row.elementId}`);

/**
 * The row of the current selection: the primary element, else its band (when folded away), else the
 * active band, else the first row; -1 only without rows.
 */
export function selectionRowIndex(rows: TreeRow[], bands: readonly Band[], selection: readonly string[], activeBandId: string | undefined): number {
  const primary = selection.at(-1);
  const bandRow = (id: string | undefined) => rows.findIndex(r => r.kind === 'band' && r.bandId === id);
  if (primary !== undefined) {
    const element = rows.findIndex(r => r.kind === 'element' && r.elementId === primary);
    if (element >= 0) return element;
    const owner = bandRow(bands.find(b => b.elements.some(e => e.id === primary))?.id);
    if (owner >= 0) return owner;
  }
  const active = bandRow(activeBandId);
  if (active >= 0) return active;
  return rows.length > 0 ? 0 : -1;
}

/**
 * The selection after a click on an element row: with a modifier the element is added or removed; without
 * one it is selected alone, unless it is already selected, which keeps the selection as it is.
 */
export function selectionForClick(selection: readonly string[], elementId: string, toggle: boolean): string[] {
  const selected = selection.includes(elementId);
  if (toggle) return selected ? selection.filter(id => id !== elementId) : [...selection, elementId];
  return selected ? [...selection] : [elementId];
}

/** The group header of the highest level: the innermost group, which a new group becomes. */
export function innermostGroupHeader(bands: readonly Band[]): Band | undefined {
  return bands.filter(b => b.type === 'group-header' && b.group)
    .reduce<Band | undefined>((best, b) => (!best || b.group!.level > best.group!.level ? b : best), undefined);
}

/** Whether a Shift range may still start at `anchor`: its element is selected, or its band is active alone. */
export function anchorHoldsSelection(anchor: TreeRow | undefined, selection: readonly string[], activeBandId: string | undefined): boolean {
  if (!anchor) return false;
  return anchor.kind === 'element' ? selection.includes(anchor.elementId) : anchor.bandId === activeBandId && selection.length === 0;
}
