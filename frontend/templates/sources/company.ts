// The trading company that sends the invoices and overviews, and the house styles its documents share.

import type { NamedStyle } from '../../model/types';

export const COMPANY = {
  name: 'Noordkade Kantoorinrichting',
  address: 'Havenweg 8\n1013 AB Amsterdam\nT 020 555 01 42 · info@noordkade.nl',
  registration: 'KvK 34123456 · btw NL001234567B01 · IBAN NL12 ABCD 0123 4567 89',
  iban: 'NL12ABCD0123456789',
};

export const INK = '#1f2937';
export const MUTED = '#5b6475';
export const ACCENT = '#2450c8';
export const ACCENT_DARK = '#1a3a94';
export const ZEBRA = '#f4f6fb';
export const RULE = '#c9d1e3';
export const GOOD = '#15803d';
export const BAD = '#b91c1c';

/** Table and text styles for the A4 documents: captions, cells, figures, small print. */
export const HOUSE_STYLES: NamedStyle[] = [
  { id: 'st-heading', name: 'Kop', fontSize: 20, bold: true, color: ACCENT_DARK },
  { id: 'st-caption', name: 'Kolomkop', fontSize: 10, bold: true, color: ACCENT_DARK, valign: 'middle', padding: 4 },
  { id: 'st-caption-num', name: 'Kolomkop getal', fontSize: 10, bold: true, color: ACCENT_DARK, halign: 'right', valign: 'middle', padding: 4 },
  { id: 'st-cell', name: 'Cel', fontSize: 10, color: INK, valign: 'middle', padding: 4 },
  { id: 'st-cell-num', name: 'Cel getal', fontSize: 10, color: INK, halign: 'right', valign: 'middle', padding: 4 },
  { id: 'st-small', name: 'Klein', fontSize: 9, color: MUTED, lineHeight: 1.35 },
];
