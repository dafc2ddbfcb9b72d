// Copy, paste and duplicate as command data. Every paste places the copies 8 px right of and below the
// copied elements (not the previous paste), clamped into the target band; one paste is one undo step.
// The clipboard outlives the report it was copied from: an element pasted into another report drops the
// binding, style or image it names that this report lacks (an image keeps the placeholder), rather than
// being refused, and the names dropped are reported so the user hears of it.

import { newId, type Band, type IdPrefix, type ReportDocument, type ReportElement } from '../../model';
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

/** The element without the references `doc` cannot answer in `band`, and the names of those it lost. */
export function withoutMissingReferences(doc: ReportDocument, band: Band, element: ReportElement): { element: ReportElement; dropped: string[] } {
  const dropped: string[] = [];
  let kept = element;
  const { binding, style } = element;
  if (binding) {
    const datasetId = binding.dataset ?? band.dataset ?? doc.datasets[0]?.id;
    const dataset = doc.datasets.find(d => d.id === datasetId);
    const missing = binding.dataset !== undefined && !dataset;
    if (missing || (dataset && !dataset.fields.some(f => f.id === binding.field))) {
      dropped.push(binding.field);
      kept = { ...kept };
      delete kept.binding;
    }
  }
  if (typeof style === 'string' && !doc.styles.some(s => s.id === style)) {
    dropped.push(style);
    kept = { ...kept };
    delete kept.style;
  }
  const image = kept.kind === 'image' ? kept : undefined;
  if (image && !doc.assets.some(a => a.id === image.props.assetId)) {
    dropped.push(image.props.assetId);
    kept = { ...image, props: { ...image.props, assetId: 'placeholder' } };
  }
  return { element: kept, dropped };
}

/** The clipboard as it can be pasted into `doc`, and every reference name that had to go. */
export function entriesForDocument(entries: ClipboardEntry[], doc: ReportDocument, activeBandId: string | undefined): { entries: ClipboardEntry[]; dropped: string[] } {
  const dropped: string[] = [];
  const fitted = entries.map(entry => {
    const band = targetBand(doc.bands, entry, activeBandId);
    if (!band) return entry;
    const result = withoutMissingReferences(doc, band, entry.element);
    for (const name of result.dropped) if (!dropped.includes(name)) dropped.push(name);
    return { ...entry, element: result.element };
  });
  return { entries: fitted, dropped };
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
