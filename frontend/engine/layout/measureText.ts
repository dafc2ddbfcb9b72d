// Text widths without a browser: each character has a width in ems by its class, the same in the
// worker, in Node and in the page, so layout and rendering agree on every line break.

import type { Font } from './types';

type WidthClass = 'space' | 'narrow' | 'semi' | 'wide' | 'caps' | 'normal';

// class: characters (tested in this order; everything else is normal)
const CLASS_CHARACTERS: readonly [WidthClass, string][] = [
  ['space', ' '],
  ['narrow', 'ilj.,;:!|\'`'],
  ['semi', 'ftr()[]-"/'],
  ['wide', 'mwMW@'],
  ['caps', 'ABCDEFGHJKLNOPQRSTUVXYZ'], // A to Z without I, M and W
];

// class: width in ems for Arial, Times New Roman
const EMS: Record<WidthClass, readonly [number, number]> = {
  space: [0.278, 0.25],
  narrow: [0.222, 0.222],
  semi: [0.296, 0.28],
  wide: [0.889, 0.889],
  caps: [0.667, 0.667],
  normal: [0.556, 0.5],
};

// family: column of the table above, factor for bold (Courier New is 0.6 em for every character, bold or not)
const PROPORTIONAL = {
  Arial: { column: 0, boldFactor: 1.08 },
  'Times New Roman': { column: 1, boldFactor: 1.06 },
} as const;
const COURIER_EMS = 0.6;

// A family the table does not know is measured as Arial.
const metricsOf = (family: Font['family']) =>
  family === 'Times New Roman' ? PROPORTIONAL['Times New Roman'] : PROPORTIONAL.Arial;

const classOf = new Map<string, WidthClass>();
for (const [widthClass, characters] of CLASS_CHARACTERS) {
  for (const char of characters) if (!classOf.has(char)) classOf.set(char, widthClass);
}

/** The width of one character (a whole code point) in ems. */
export function charEms(char: string, family: Font['family']): number {
  if (family === 'Courier New') return COURIER_EMS;
  return EMS[classOf.get(char) ?? 'normal'][metricsOf(family).column];
}

/** Pixels for a sum of ems, added left to right, in a font. */
export function emsToPixels(ems: number, font: Font): number {
  const width = ems * font.size;
  return font.bold && font.family !== 'Courier New' ? width * metricsOf(font.family).boldFactor : width;
}

/** The width of a text in pixels: its characters' widths, by code point, times the font size. */
export function measureText(text: string, font: Font): number {
  let ems = 0;
  for (const char of text) ems += charEms(char, font.family);
  return emsToPixels(ems, font);
}
