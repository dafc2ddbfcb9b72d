// Making bands and putting the five core bands into a document that lacks some of them.

import { newId } from './ids';
import type { Band, BandType, ReportDocument } from './types';

/** A new band of the given type: fresh id, height 80 unless given, visible, no flags, no elements. */
export function createBand(type: BandType, height = 80): Band {
  return {
    id: newId('band'), type, height, visible: true,
    keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, elements: [],
  };
}

function hiddenBand(type: BandType, height: number): Band {
  return { ...createBand(type, height), visible: false };
}

/**
 * The document with report header, page header, detail, report footer and page footer present.
 * Missing ones are inserted where the designer expects them; a complete document comes back unchanged.
 */
export function normalizeCoreBands(document: ReportDocument): ReportDocument {
  const has = (type: BandType) => document.bands.some(b => b.type === type);
  const missing = !has('report-header') || !has('page-header') || !has('detail')
    || !has('report-footer') || !has('page-footer');
  if (!missing) return document;

  const bands = [...document.bands];
  const indexOf = (type: BandType) => bands.findIndex(b => b.type === type);
  if (indexOf('report-header') < 0) bands.unshift(createBand('report-header', 40));
  if (indexOf('page-header') < 0) bands.splice(indexOf('report-header') + 1, 0, hiddenBand('page-header', 32));
  if (indexOf('detail') < 0) {
    const before = bands.findIndex(b => b.type === 'group-footer' || b.type === 'page-footer' || b.type === 'report-footer');
    bands.splice(before < 0 ? bands.length : before, 0, createBand('detail', 80));
  }
  if (indexOf('report-footer') < 0) bands.push(createBand('report-footer', 40));
  if (indexOf('page-footer') < 0) bands.splice(indexOf('report-footer'), 0, hiddenBand('page-footer', 32));
  return { ...document, bands };
}
