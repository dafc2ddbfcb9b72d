// Numbers on axes and labels: a fixed number of decimals, written as the report's locale writes
// numbers (a point and no grouping when the report names none).

import { formatNumber } from '../expr';

const MINUS = 45;
const NEGATIVE_ZERO = /^-[0.,\u202f]*$/;
// Texts remembered per format: the same ticks come back in chart after chart. Bounded, so a report
// of many different values does not grow it without end.
const REMEMBERED = 2048;

export type ValueFormat = (value: number) => string;

const formats = new Map<string, ValueFormat>();

export function valueFormat(decimals: number, reportLocale: string | null | undefined): ValueFormat {
  const places = Math.min(10, Math.max(0, Math.trunc(decimals)));
  const locale = reportLocale ?? null;
  const key = `${places} ${locale}`;
  let format = formats.get(key);
  if (format === undefined) {
    format = rememberedFormat(places, locale);
    formats.set(key, format);
  }
  return format;
}

function rememberedFormat(places: number, locale: string | null): ValueFormat {
  const texts = new Map<number, string>();
  return (value) => {
    let text = texts.get(value);
    if (text !== undefined) return text;
    const fixed = formatNumber(value, places, 'report', locale) ?? value.toFixed(places);
    // A tiny negative rounded to zero reads "-0": it is zero.
    text = fixed.charCodeAt(0) === MINUS && NEGATIVE_ZERO.test(fixed) ? fixed.slice(1) : fixed;
    if (texts.size >= REMEMBERED) texts.clear();
    texts.set(value, text);
    return text;
  };
}
