// Document values on their way into CSS. A colour passes only when it is plain colour syntax, so a value
// can neither end its declaration nor fetch anything; numbers pass only when finite.

const HEX = /^#(?:[0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i;
const NAME = /^[a-z]{1,32}$/i;
const NUMBER = String.raw`[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:%|deg)?`;
const FUNCTION = new RegExp(String.raw`^(?:rgba?|hsla?)\(\s*${NUMBER}(?:\s*[,/\s]\s*${NUMBER}){2,3}\s*\)$`, 'i');

/** The colour as written when it is #hex, a name, or rgb()/rgba()/hsl()/hsla() of plain numbers; else undefined. */
export function safeCssColor(value: unknown): string | undefined {
  if (typeof value !== 'string') return undefined;
  const colour = value.trim();
  return HEX.test(colour) || NAME.test(colour) || FUNCTION.test(colour) ? colour : undefined;
}

/** A finite number as CSS text; anything else counts as 0. */
export function cssNumber(value: unknown): string {
  return String(typeof value === 'number' && Number.isFinite(value) ? value : 0);
}

export function px(value: unknown): string {
  return cssNumber(value) + 'px';
}

/** Rounds to 2 decimals, halves towards plus infinity. */
export function round2(value: number): number {
  const rounded = Math.round(value * 100) / 100;
  return rounded === 0 ? 0 : rounded;
}
