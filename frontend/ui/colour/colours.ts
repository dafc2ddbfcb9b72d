// Colour texts as the inspector accepts them, the palette it offers and the contrast it warns about.
// Every colour that leaves this module is lower-case "#rrggbb" or "#rrggbbaa".

import type { Style } from '../../model';

const NAMED_COLOURS: Readonly<Record<string, string>> = {
  aqua: '#00ffff', black: '#000000', blue: '#0000ff', fuchsia: '#ff00ff',
  gray: '#808080', green: '#008000', lime: '#00ff00', maroon: '#800000',
  navy: '#000080', olive: '#808000', purple: '#800080', red: '#ff0000',
  silver: '#c0c0c0', teal: '#008080', white: '#ffffff', yellow: '#ffff00',
};

export const FIXED_PALETTE: readonly string[] = [
  '#000000', '#404040', '#808080', '#c0c0c0', '#ffffff', '#800000', '#ff0000', '#ffa500', '#ffff00',
  '#00ff00', '#008000', '#808000', '#00ffff', '#008080', '#000080', '#0000ff', '#800080', '#ff00ff',
];

/** The colour `text` names, as "#rrggbb" or "#rrggbbaa", or undefined when it is no colour. */
export function normalizeColour(text: string | undefined): string | undefined {
  if (text === undefined) return undefined;
  const clean = text.trim().toLowerCase();
  const named = NAMED_COLOURS[clean];
  if (named) return named;
  const hex = /^#([0-9a-f]{3}|[0-9a-f]{6}|[0-9a-f]{8})$/.exec(clean)?.[1];
  if (!hex) return undefined;
  return hex.length === 3 ? '#' + [...hex].map((digit) => digit + digit).join('') : '#' + hex;
}

/** The colour the swatch shows: the value, else the inherited colour, else black; never with alpha. */
export function shownColour(value: string | undefined, resolved: string | undefined): string {
  return (normalizeColour(value) ?? normalizeColour(resolved) ?? '#000000').slice(0, 7);
}

/** True for an eight-digit colour whose alpha is not fully opaque. */
export function isPartlyTransparent(value: string | undefined): boolean {
  const colour = normalizeColour(value);
  return colour !== undefined && colour.length === 9 && !colour.endsWith('ff');
}

/** The fixed palette, then the named styles' colours in order of appearance, less anything recent. */
export function buildPalette(styles: readonly Style[], recent: readonly string[]): string[] {
  const palette = [...FIXED_PALETTE];
  for (const style of styles) {
    for (const text of [style.color, style.background, style.borderColor]) {
      const colour = normalizeColour(text);
      if (colour && !palette.includes(colour)) palette.push(colour);
    }
  }
  return palette.filter((colour) => !recent.includes(colour));
}

function relativeLuminance(colour: string): number {
  const [r, g, b] = [1, 3, 5].map((at) => {
    const c = parseInt(colour.slice(at, at + 2), 16) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  }) as [number, number, number];
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

/** The contrast ratio of two colours (1 to 21), alpha ignored; undefined when either is no colour. */
export function contrastRatio(first: string | undefined, second: string | undefined): number | undefined {
  const a = normalizeColour(first);
  const b = normalizeColour(second);
  if (!a || !b) return undefined;
  const [light, dark] = [relativeLuminance(a), relativeLuminance(b)].sort((x, y) => y - x) as [number, number];
  return (light + 0.05) / (dark + 0.05);
}

/** Text below this ratio against its background is hard to read. */
export const MINIMUM_CONTRAST = 4.5;

/** The ratio to one decimal, with a decimal comma in Dutch and French. */
export function formatRatio(ratio: number, language: 'nl' | 'fr' | 'en'): string {
  const text = (Math.round(ratio * 10) / 10).toFixed(1);
  return language === 'en' ? text : text.replace('.', ',');
}
