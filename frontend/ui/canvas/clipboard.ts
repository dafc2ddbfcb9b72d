// Copy, paste and duplicate as command data. Every paste places the copies 8 px right of and below the
// copied elements (not the previous paste), clamped into the target band; one paste is one undo step.

import { newId, type Band, type IdPrefix, type ReportElement } from '../../model';
import { round2 } from './geometry';
import type { CanvasCommand } from './types';

export const PASTE_OFFSET = 8;

export interface ClipboardEntry { bandId: string; element: ReportElement }

const clamp = (v: number, lo: number, hi: number) => Math.min(Math.max(v, lo), Math.max(lo, hi));

/** Copies of the selected elements with their bands, in selection order. */
export function copyEntries(bands: Band[], selection: string[]): ClipboardEntry[] {
  const entries: ClipboardEntry[] = [];
  for (const id of selection) {
    const band = bands.find(b => b.elements.some(e => e.id === id));
    const element = band?.elements.find(e => e.id === id);
    if (band && element) entries.push({ bandId: band.id, element: structuredClone(element) });
  }
  return entries;
}

/** The band an entry is pasted into: its own when it still exists, else the active band, else the first. */
function targetBand(bands: Band[], entry: ClipboardEntry, activeBandId: string | undefined): Band | undefined {
  return bands.find(b => b.id === entry.bandId) ?? bands.find(b => b.id === activeBandId) ?? bands[0];
}

/** The copy of `element` offset by 8 px, with a fresh id, clamped into `band` across `pageWidth`. */
export function offsetCopy(element: ReportElement, band: Band, pageWidth: number, makeId = newId): ReportElement {
  return {
    ...structuredClone(element),
    id: makeId(element.kind as IdPrefix),
    x: round2(clamp(element.x + PASTE_OFFSET, 0, pageWidth - element.w)),
    y: round2(clamp(element.y + PASTE_OFFSET, 0, band.height - element.h)),
  };
}

function additions(entries: ClipboardEntry[], bands: Band[], activeBandId: string | undefined, pageWidth: number,
  label: string, mergeKey: string, makeId: typeof newId): CanvasCommand[] {
  const commands: CanvasCommand[] = [];
  for (const entry of entries) {
    const band = targetBand(bands, entry, activeBandId);
    if (!band) continue;
    const element = offsetCopy(entry.element, band, pageWidth, makeId);
    commands.push({ name: 'element.add', args: { bandId: band.id, element }, label, mergeKey });
  }
  return commands;
}

/** The additions one paste sends; they share `mergeKey` ("paste:" + a running number). */
export function pasteCommands(clipboard: ClipboardEntry[], bands: Band[], activeBandId: string | undefined,
  pageWidth: number, mergeKey: string, makeId = newId): CanvasCommand[] {
  return additions(clipboard, bands, activeBandId, pageWidth, 'history.paste', mergeKey, makeId);
}

/** The additions a duplicate sends, each into its element's own band. */
export function duplicateCommands(bands: Band[], selection: string[], pageWidth: number, mergeKey: string, makeId = newId): CanvasCommand[] {
  return additions(copyEntries(bands, selection), bands, undefined, pageWidth, 'history.duplicate', mergeKey, makeId);
}

/** The ids of the elements a list of additions creates: the new selection. */
export const addedIds = (commands: CanvasCommand[]): string[] =>
  commands.map(c => (c.args as { element: ReportElement }).element.id);
