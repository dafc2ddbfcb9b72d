// Lengths as the inspector shows them: element geometry and band heights are stored in pixels but shown
// in the page's unit, to two decimals. Typed numbers may use a decimal comma; anything else is refused.

import { PX_PER_MM, type PageUnit } from '../../model';
import type { Language } from '../i18n/locale';

const round2 = (value: number) => Math.round(value * 100) / 100;

/** A stored pixel length in the page's unit, rounded to two decimals. */
export function pixelsToUnit(px: number, unit: PageUnit): number {
  return round2(unit === 'mm' ? px / PX_PER_MM : px);
}

/** A length typed in the page's unit as stored pixels, rounded to two decimals. */
export function unitToPixels(value: number, unit: PageUnit): number {
  return round2(unit === 'mm' ? value * PX_PER_MM : value);
}

/** The number in `text` ("12", "-3.5", "3,25"), or undefined when it is not one finite number. */
export function parseTypedNumber(text: string): number | undefined {
  const clean = text.trim().replace(',', '.');
  if (!/^[-+]?(\d+\.?\d*|\.\d+)$/.test(clean)) return undefined;
  const value = Number(clean);
  return Number.isFinite(value) ? value : undefined;
}

/** A number as a field shows it: at most two decimals, with a decimal comma in Dutch and French. */
export function formatNumber(value: number, language: Language): string {
  const text = String(round2(value));
  return language === 'en' ? text : text.replace('.', ',');
}
