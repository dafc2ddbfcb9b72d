// Adding, changing and removing bands. A band cannot be made lower than its content, and the five core
// bands cannot be removed; removing a group band takes its partner along and renumbers the group levels.
// An added or patched band must load again: sound members, its references and the group pairs hold.

import { parse } from '../../engine/expr';
import type { Draft } from 'immer';
import { isCoreBandType, type Band, type ReportDocument } from '../types';
import { command } from './command';
import { bandIndex } from './lookup';
import { merged, mergeInto } from './merge';
import { checkBandElements, checkBandList, checkBandReferences } from './references';
import { invalidArgs, reject } from './rejected';
import { bandShape, checked, patchOf, recordOf } from './shapes';

const SINGLE_TYPES = new Set(['report-header', 'report-footer', 'page-header', 'page-footer', 'detail']);
export const MIN_BAND_HEIGHT = 8;

/** The lowest height that keeps every element that now lies inside the band inside it. */
export function contentHeight(band: Band): number {
  let height = MIN_BAND_HEIGHT;
  for (const e of band.elements) {
    const bottom = e.y + e.h;
    if (bottom <= band.height && bottom > height) height = bottom;
  }
  return height;
}

/** Group levels renumbered 1, 2, … in the order in which each level first occurs in the band list. */
export function renumberGroupLevels(bands: Draft<Band>[]): void {
  const renumbered = new Map<number, number>();
  for (const band of bands) {
    if (band.group && !renumbered.has(band.group.level)) renumbered.set(band.group.level, renumbered.size + 1);
  }
  for (const band of bands) {
    if (band.group) {
      const level = renumbered.get(band.group.level)!;
      if (band.group.level !== level) band.group.level = level;
    }
  }
}

/** Refuses a patched band that would not load again where it stands. */
function checkPatchedBand(base: ReportDocument, i: number, after: Band, members: Partial<Band>): void {
  // Unchanged elements are known to be sound; they are only checked again when their band's dataset changes.
  checked(bandShape, 'elements' in members ? after : { ...after, elements: [] }, `Ongeldige band '${after.id}'`);
  if (after.type !== base.bands[i].type) checkSingleType(base, after.type);
  checkBandReferences(base, after);
  if ('elements' in members || 'dataset' in members) checkBandElements(base, after, i);
  if ('type' in members || 'group' in members || 'dataset' in members) {
    checkBandList(base, base.bands.map((band, j) => (j === i ? after : band)));
  }
}

function checkSingleType(doc: ReportDocument, type: string): void {
  if (SINGLE_TYPES.has(type) && doc.bands.some(b => b.type === type)) {
    reject('singleton-band', `Bandtype '${type}' mag maar één keer voorkomen`);
  }
}

function applyBandPatch(draft: Draft<Band>, base: ReportDocument, i: number, patch: Partial<Band>): void {
  const band = base.bands[i];
  const { printWhen, ...members } = patch;
  if ('id' in members && members.id !== band.id) invalidArgs('Band-id is onveranderlijk');
  if ('height' in patch) {
    const height = patch.height;
    if (typeof height !== 'number' || !(height > 0)) invalidArgs('Bandhoogte moet groter dan 0 zijn');
    const least = contentHeight(band);
    if (height < least) reject('band-content', `Bandhoogte mag niet kleiner dan ${least} zijn`);
  }
  const after = merged(band, members);
  const condition = typeof printWhen === 'string' ? printWhen.trim() : '';
  if ('printWhen' in patch) {
    if (condition !== '' && !parse(condition).ok) invalidArgs('Ongeldige printvoorwaarde (expressie parseert niet)');
    if (condition === '') delete after.printWhen;
    else after.printWhen = condition;
  }
  checkPatchedBand(base, i, after, members);

  if ('printWhen' in patch) {
    if (condition === '') delete draft.printWhen;
    else if (draft.printWhen !== condition) draft.printWhen = condition;
  }
  mergeInto(draft, members);
}

export const bandCommands = [
  command<{ band: Band; index?: number }>('band.add', (draft, { band, index }, base) => {
    const given = recordOf<Band>(band, 'Band moet een object zijn');
    if (base.bands.some(b => b.id === given.id)) reject('duplicate-id', `Band-id '${given.id}' bestaat al`);
    checkSingleType(base, given.type);
    const added = checked(bandShape, given, `Ongeldige band '${String(given.id)}'`) as Band;
    checkBandReferences(base, added);
    checkBandElements(base, added);
    const bands = [...base.bands];
    bands.splice(index ?? bands.length, 0, added);
    checkBandList(base, bands);
    draft.bands.splice(index ?? draft.bands.length, 0, added as Draft<Band>);
  }),
  command<{ bandId: string; patch: Partial<Band> }>('band.update', (draft, { bandId, patch }, base) => {
    const i = bandIndex(base, bandId);
    applyBandPatch(draft.bands[i], base, i, patchOf(patch));
  }),
  command<{ bandId: string }>('band.remove', (draft, { bandId }, base: ReportDocument) => {
    const band = base.bands[bandIndex(base, bandId)];
    if (isCoreBandType(band.type)) {
      reject('core-band', `Bandtype '${band.type}' hoort bij elk rapport en kan niet verwijderd worden`);
    }
    const pairId = band.group?.pairId;
    const keep = (b: Band) => b.id !== band.id && (pairId === undefined || b.group?.pairId !== pairId);
    draft.bands = draft.bands.filter((_, i) => keep(base.bands[i]));
    renumberGroupLevels(draft.bands);
  }),
];
