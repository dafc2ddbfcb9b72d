// Keyboard navigation of the structure tree: which row a key moves to, which bands it opens or closes, and
// what the move selects. Shift extends the selection only between elements of one band.

import type { Band } from '../../model';

export type TreeRow =
  | { kind: 'band'; bandId: string; childCount: number }
  | { kind: 'element'; bandId: string; elementId: string };

/** One row per band in document order, followed by its elements unless the band is collapsed. */
export function treeRows(bands: Band[], collapsed: ReadonlySet<string>): TreeRow[] {
  return bands.flatMap(band => [
    { kind: 'band' as const, bandId: band.id, childCount: band.elements.length },
    ...(collapsed.has(band.id) ? [] : band.elements.map(e => ({ kind: 'element' as const, bandId: band.id, elementId: e.id }))),
  ]);
}

export type TreeKeyResult =
  | { kind: 'move'; to: number }
  | { kind: 'expand' | 'collapse'; bandId: string }
  | { kind: 'none' };

const NONE: TreeKeyResult = { kind: 'none' };
const move = (to: number): TreeKeyResult => ({ kind: 'move', to });

/** What a key does with the focus on row `focus`; `anchor` is the row range selection starts from. */
export function treeKey(rows: TreeRow[], focus: number, anchor: TreeRow | undefined, key: string, shift: boolean): TreeKeyResult {
  const row = rows[focus];
  if (!row) return NONE;
  const anchorBandRows = () => rows.flatMap((r, i) => (r.kind === 'element' && anchor && r.bandId === anchor.bandId ? [i] : []));
  switch (key) {
    case 'ArrowDown': return focus + 1 < rows.length ? move(focus + 1) : NONE;
    case 'ArrowUp': return focus > 0 ? move(focus - 1) : NONE;
    case 'Home': return move(shift && anchor?.kind === 'element' ? anchorBandRows()[0] : 0);
    case 'End': return move(shift && anchor?.kind === 'element' ? anchorBandRows().at(-1)! : rows.length - 1);
    case 'ArrowRight': {
      if (row.kind !== 'band' || row.childCount === 0) return NONE;
      const expanded = rows[focus + 1]?.kind === 'element';
      return expanded ? move(focus + 1) : { kind: 'expand', bandId: row.bandId };
    }
    case 'ArrowLeft': {
      if (row.kind === 'element') return move(rows.findIndex(r => r.kind === 'band' && r.bandId === row.bandId));
      return row.childCount > 0 && rows[focus + 1]?.kind === 'element' ? { kind: 'collapse', bandId: row.bandId } : NONE;
    }
    default: return NONE;
  }
}

export interface TreeSelection { selection: string[]; activeBandId: string; anchor: TreeRow }

/**
 * What moving to `target` selects. A band row activates its band and empties the selection; an element row
 * selects it alone and becomes the anchor; with Shift between elements of one band, the range in between.
 */
export function selectionForMove(rows: TreeRow[], anchor: TreeRow | undefined, target: number, shift: boolean): TreeSelection {
  const row = rows[target];
  if (row.kind === 'band') return { selection: [], activeBandId: row.bandId, anchor: row };
  if (shift && anchor?.kind === 'element' && anchor.bandId === row.bandId) {
    const from = rows.findIndex(r => r.kind === 'element' && r.elementId === anchor.elementId);
    const [lo, hi] = from < target ? [from, target] : [target, from];
    const ids = rows.slice(lo, hi + 1).flatMap(r => (r.kind === 'element' ? [r.elementId] : []));
    return { selection: ids, activeBandId: row.bandId, anchor };
  }
  return { selection: [row.elementId], activeBandId: row.bandId, anchor: row };
}
