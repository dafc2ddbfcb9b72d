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

// The ASCII widths of each family by character code, so that long texts cost an array read per
// character; every other code point is of the normal class.
const ASCII_TABLES = new Map<Font['family'], Float64Array>();

function asciiTable(family: Font['family']): Float64Array {
  let table = ASCII_TABLES.get(family);
  if (!table) {
    table = new Float64Array(128);
    for (let code = 0; code < 128; code++) table[code] = charEms(String.fromCharCode(code), family);
    ASCII_TABLES.set(family, table);
  }
  return table;
}

/**
 * `start` plus the widths in ems of the characters of `text`, added one by one from the left (the
 * order matters to the last bit, and line wrapping relies on it). A surrogate pair is one character.
 */
export function addEms(start: number, text: string, family: Font['family']): number {
  const table = asciiTable(family);
  const normal = charEms('\u00e9', family);
  let ems = start;
  const n = text.length;
  for (let i = 0; i < n; i++) {
    const code = text.charCodeAt(i);
    if (code < 128) {
      ems += table[code];
      continue;
    }
    ems += normal;
    if (code >= 0xd800 && code <= 0xdbff && i + 1 < n) {
      const next = text.charCodeAt(i + 1);
      if (next >= 0xdc00 && next <= 0xdfff) i++;
    }
  }
  return ems;
}

/** Pixels for a sum of ems, added left to right, in a font. */
export function emsToPixels(ems: number, font: Font): number {
  const width = ems * font.size;
  return font.bold && font.family !== 'Courier New' ? width * metricsOf(font.family).boldFactor : width;
}

/** The width of a text in pixels: its characters' widths, by code point, times the font size. */
export function measureText(text: string, font: Font): number {
  return emsToPixels(addEms(0, text, font.family), font);
}
