// Adding, changing and removing bands. A band cannot be made lower than its content, and the five core
// bands cannot be removed; removing a group band takes its partner along and renumbers the group levels.

import { parse } from '../../engine/expr';
import type { Draft } from 'immer';
import { isCoreBandType, type Band, type ReportDocument } from '../types';
import { command } from './command';
import { bandIndex } from './lookup';
import { mergeInto } from './merge';
import { invalidArgs, reject } from './rejected';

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

function applyBandPatch(draft: Draft<Band>, band: Band, patch: Partial<Band>): void {
  const { printWhen, ...members } = patch;
  if ('height' in patch) {
    const height = patch.height;
    if (typeof height !== 'number' || !(height > 0)) invalidArgs('Bandhoogte moet groter dan 0 zijn');
    const least = contentHeight(band);
    if (height < least) reject('band-content', `Bandhoogte mag niet kleiner dan ${least} zijn`);
  }
  if ('printWhen' in patch) {
    const condition = typeof printWhen === 'string' ? printWhen.trim() : '';
    if (condition !== '' && !parse(condition).ok) invalidArgs('Ongeldige printvoorwaarde (expressie parseert niet)');
    if (condition === '') delete draft.printWhen;
    else if (draft.printWhen !== condition) draft.printWhen = condition;
  }
  mergeInto(draft, members);
}

export const bandCommands = [
  command<{ band: Band; index?: number }>('band.add', (draft, { band, index }, base) => {
    if (base.bands.some(b => b.id === band.id)) reject('duplicate-id', `Band-id '${band.id}' bestaat al`);
    if (SINGLE_TYPES.has(band.type) && base.bands.some(b => b.type === band.type)) {
      reject('singleton-band', `Bandtype '${band.type}' mag maar één keer voorkomen`);
    }
    draft.bands.splice(index ?? draft.bands.length, 0, band as Draft<Band>);
  }),
  command<{ bandId: string; patch: Partial<Band> }>('band.update', (draft, { bandId, patch }, base) => {
    const i = bandIndex(base, bandId);
    applyBandPatch(draft.bands[i], base.bands[i], patch);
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
