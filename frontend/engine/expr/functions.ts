// The ordinary functions as one table: argument range, catalogue group and body. The
// evaluator tests the count, evaluates the arguments and stops at the first error value; a body
// only ever sees scalars and answers "#VALUE?" for an argument of the wrong kind.

import type { Scalar, Value } from './types';
import { localizedDate } from './localDate';
import { localizedFixed } from './localNumber';
import { MAX_TEXT_LENGTH, VALUE_ERROR } from './values';

export type CatalogueGroup = 'math' | 'text' | 'date' | 'logic' | 'aggregate';

export interface FunctionSpec {
  readonly min: number;
  readonly max: number;
  readonly group: CatalogueGroup;
  /** `reportLocale` is the report's locale for functions that may write in it, null when it has none. */
  readonly apply: (args: readonly Scalar[], reportLocale: string | null) => Value;
}

/** Integer part toward zero; NaN counts as 0 so a count or a digit number is always usable. */
function truncate(n: number): number {
  const t = Math.trunc(n);
  return Number.isNaN(t) ? 0 : t;
}

/**
 * `formatNumber`: the text of `a` with exactly `d` decimals, `d` truncated and clamped to 0..100;
 * rounding and the form of large numbers are those of `Number.prototype.toFixed`. With a locale (or
 * "report" for the report's), grouped and separated as that locale writes numbers; undefined for a
 * locale it does not know.
 */
export function formatNumber(a: number, d = 0, locale?: string, reportLocale: string | null = null): string | undefined {
  const fixed = a.toFixed(Math.min(100, Math.max(0, truncate(d))));
  return locale === undefined ? fixed : localizedFixed(fixed, locale, reportLocale);
}

const DATE_PREFIX = /^([0-9]{4})-([0-9]{2})-([0-9]{2})(?:[T ]([0-9]{2}):([0-9]{2})(?::([0-9]{2}))?)?/;

/**
 * `formatDate`: fills `pattern` from a text that begins year-month-day, optionally followed by "T"
 * or a space and hh:mm[:ss]. Every "yyyy", then "MM", "dd", "HH", "mm", "ss" is replaced (absent time
 * parts are "00"). Null when `d` does not begin that way. No calendar check, no time-zone conversion.
 * With a locale (or "report" for the report's) month and day names come in too (see localDate);
 * undefined for a locale it does not know.
 */
export function formatDate(d: string, pattern: string, locale?: string, reportLocale: string | null = null): string | null | undefined {
  const m = DATE_PREFIX.exec(d);
  if (m === null) return null;
  const values = [m[1], m[2], m[3], m[4] ?? '00', m[5] ?? '00', m[6] ?? '00'] as const;
  const named = locale === 'report' ? reportLocale : locale;
  if (named !== undefined && named !== null) return localizedDate(values, pattern, named);
  let out = pattern;
  ['yyyy', 'MM', 'dd', 'HH', 'mm', 'ss'].forEach((token, i) => { out = out.split(token).join(values[i]); });
  return out;
}

/** `round`: round(a × 10^d) / 10^d with halves toward plus infinity (Math.round), d truncated. */
export function roundTo(a: number, d = 0): number {
  const scale = 10 ** truncate(d);
  return Math.round(a * scale) / scale;
}

/**
 * `replace`: every occurrence of `find`, left to right without overlap, becomes `with`; an empty
 * `find` puts `with` between every two adjacent code units. Null when the result would be longer
 * than MAX_TEXT_LENGTH; that is known from counting, before anything is built.
 */
export function replaceAllText(s: string, find: string, withText: string): string | null {
  const growth = withText.length - find.length;
  let count = 0;
  if (find === '') {
    count = Math.max(0, s.length - 1);
  } else if (growth > 0) {
    for (let at = s.indexOf(find); at !== -1; at = s.indexOf(find, at + find.length)) {
      count++;
      if (s.length + count * growth > MAX_TEXT_LENGTH) return null;
    }
  }
  if (s.length + count * growth > MAX_TEXT_LENGTH) return null;
  if (find === '') return s.length <= 1 || withText === '' ? s : s.split('').join(withText);
  return s.split(find).join(withText);
}

const isNum = (v: Scalar): v is number => typeof v === 'number';
const isStr = (v: Scalar): v is string => typeof v === 'string';

/** `min` and `max`: every argument must be a number. A loop, not `Math.min(...args)`, which fails on huge lists. */
function extreme(args: readonly Scalar[], pickLower: boolean): Value {
  let best = args[0];
  if (!isNum(best)) return VALUE_ERROR;
  for (let i = 1; i < args.length; i++) {
    const a = args[i];
    if (!isNum(a)) return VALUE_ERROR;
    best = pickLower ? Math.min(best, a) : Math.max(best, a);
  }
  return best;
}

function math1(f: (a: number) => number): FunctionSpec {
  return { min: 1, max: 1, group: 'math', apply: ([a]) => (isNum(a) ? f(a) : VALUE_ERROR) };
}

function text1(f: (s: string) => Value): FunctionSpec {
  return { min: 1, max: 1, group: 'text', apply: ([s]) => (isStr(s) ? f(s) : VALUE_ERROR) };
}

function caseMap(f: (s: string) => string): FunctionSpec {
  // Case mapping can lengthen a text (ß → SS) by at most three times.
  return text1((s) => {
    if (s.length > MAX_TEXT_LENGTH) return VALUE_ERROR;
    const out = f(s);
    return out.length > MAX_TEXT_LENGTH ? VALUE_ERROR : out;
  });
}

/** The table of ordinary functions, in the order of the designer's catalogue. */
export const FUNCTIONS: ReadonlyMap<string, FunctionSpec> = new Map<string, FunctionSpec>([
  ['min', { min: 1, max: Infinity, group: 'math', apply: (args) => extreme(args, true) }],
  ['max', { min: 1, max: Infinity, group: 'math', apply: (args) => extreme(args, false) }],
  ['abs', math1(Math.abs)],
  ['round', {
    min: 1, max: 2, group: 'math',
    apply: ([a, d]) => (isNum(a) && (d === undefined || isNum(d)) ? roundTo(a, d) : VALUE_ERROR),
  }],
  ['floor', math1(Math.floor)],
  ['ceil', math1(Math.ceil)],
  ['len', text1((s) => s.length)],
  ['upper', caseMap((s) => s.toUpperCase())],
  ['lower', caseMap((s) => s.toLowerCase())],
  ['trim', text1((s) => s.trim())],
  ['left', {
    min: 2, max: 2, group: 'text',
    apply: ([s, n]) => (isStr(s) && isNum(n) ? s.slice(0, Math.max(0, truncate(n))) : VALUE_ERROR),
  }],
  ['right', {
    min: 2, max: 2, group: 'text',
    apply: ([s, n]) => {
      if (!isStr(s) || !isNum(n)) return VALUE_ERROR;
      const k = Math.max(0, truncate(n));
      return k === 0 ? '' : k >= s.length ? s : s.slice(s.length - k);
    },
  }],
  ['contains', { min: 2, max: 2, group: 'text', apply: ([s, t]) => (isStr(s) && isStr(t) ? s.includes(t) : VALUE_ERROR) }],
  ['replace', {
    min: 3, max: 3, group: 'text',
    apply: ([s, find, w]) => (isStr(s) && isStr(find) && isStr(w) ? replaceAllText(s, find, w) ?? VALUE_ERROR : VALUE_ERROR),
  }],
  ['formatNumber', {
    min: 1, max: 3, group: 'math',
    apply: ([a, d, locale], reportLocale) => {
      if (!isNum(a) || (d !== undefined && !isNum(d)) || (locale !== undefined && !isStr(locale))) return VALUE_ERROR;
      return formatNumber(a, d, locale, reportLocale) ?? VALUE_ERROR;
    },
  }],
  ['formatDate', {
    min: 2, max: 3, group: 'date',
    apply: ([d, pattern, locale], reportLocale) => {
      if (!isStr(d) || !isStr(pattern) || (locale !== undefined && !isStr(locale))) return VALUE_ERROR;
      return formatDate(d, pattern, locale, reportLocale) ?? VALUE_ERROR;
    },
  }],
]);

/** The eleven aggregates, in catalogue order. */
export const AGGREGATE_NAMES: readonly string[] = [
  'SUM', 'MIN', 'MAX', 'AVG', 'COUNT', 'RSUM', 'RCOUNT', 'RAVG', 'REPORT_SUM', 'REPORT_AVG', 'REPORT_COUNT',
];

/** Every callable name with its catalogue group, in the order of the designer's lists. */
export const FUNCTION_CATALOGUE: readonly { readonly name: string; readonly group: CatalogueGroup }[] = [
  ...[...FUNCTIONS].map(([name, entry]) => ({ name, group: entry.group })),
  { name: 'if', group: 'logic' },
  { name: 'LOOKUP', group: 'logic' },
  { name: 'today', group: 'date' },
  { name: 'now', group: 'date' },
  ...AGGREGATE_NAMES.map((name) => ({ name, group: 'aggregate' as const })),
];
