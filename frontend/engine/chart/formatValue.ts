// Numbers on axes and labels: a fixed number of decimals, written as the report's locale writes
// numbers (a point and no grouping when the report names none).

import { formatNumber } from '../expr';

const MINUS = 45;
const NEGATIVE_ZERO = /^-[0.,\u202f]*$/;

export type ValueFormat = (value: number) => string;

export function valueFormat(decimals: number, reportLocale: string | null | undefined): ValueFormat {
  const places = Math.min(10, Math.max(0, Math.trunc(decimals)));
  return (value) => {
    const fixed = formatNumber(value, places, 'report', reportLocale ?? null) ?? value.toFixed(places);
    // A tiny negative rounded to zero reads "-0": it is zero.
    return fixed.charCodeAt(0) === MINUS && NEGATIVE_ZERO.test(fixed) ? fixed.slice(1) : fixed;
  };
}
