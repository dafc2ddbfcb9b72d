// Cell values read as numbers, dates and booleans the way people write them: a number format names its
// decimal and grouping separators by example ("1.234,5" is a decimal comma with grouping points), and a
// column's format is guessed from its values. Converting a column to another type turns what does not
// read as that type into null and counts it, so the user can be told what was lost.

import type { Row, Scalar, ValueType } from '../types';

/** A number format, named by how 1234.5 is written in it. */
export type NumberFormat = '1234.5' | '1,234.5' | '1234,5' | '1.234,5' | '1 234,5';
export const NUMBER_FORMATS: readonly NumberFormat[] = ['1234.5', '1,234.5', '1234,5', '1.234,5', '1 234,5'];
export const PLAIN_FORMAT: NumberFormat = '1234.5';

// Spaces that group digits: the ordinary space, the no-break space and the narrow no-break space.
const SPACES = '[ \\u00a0\\u202f]';
const FORMS: Record<NumberFormat, RegExp> = {
  '1234.5': /^-?\d+(\.\d+)?$/,
  '1,234.5': /^-?(\d{1,3}(,\d{3})+|\d+)(\.\d+)?$/,
  '1234,5': /^-?\d+(,\d+)?$/,
  '1.234,5': /^-?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?$/,
  '1 234,5': new RegExp(`^-?(\\d{1,3}(${SPACES}\\d{3})+|\\d+)(,\\d+)?$`),
};

/** The number a text reads as in this format, or undefined. */
export function readNumber(text: string, format: NumberFormat = PLAIN_FORMAT): number | undefined {
  if (!FORMS[format].test(text)) return undefined;
  if (format === '1234.5') return Number(text);
  const decimalComma = format.endsWith(',5');
  const digits = decimalComma ? text.replace(/[.\s\u202f]/g, '').replace(',', '.') : text.replace(/,/g, '');
  return Number(digits);
}

// Values that only one decimal separator explains: a separator followed by other than three digits, or
// both separators in the order of one format. Three digits after a single separator ("1.234") could be
// either and decides nothing.
const ONLY_COMMA = [/^-?\d+,(\d{1,2}|\d{4,})$/, /^-?\d{1,3}(\.\d{3})+,\d+$/, /^-?\d{1,3}(\.\d{3}){2,}$/, new RegExp(`^-?\\d{1,3}(${SPACES}\\d{3})+(,\\d+)?$`)];
const ONLY_POINT = [/^-?\d+\.(\d{1,2}|\d{4,})$/, /^-?\d{1,3}(,\d{3})+\.\d+$/, /^-?\d{1,3}(,\d{3}){2,}$/];
const SPACE_GROUPS = new RegExp(`^-?\\d{1,3}(${SPACES}\\d{3})+(,\\d+)?$`);
const POINT_GROUPS = /^-?\d{1,3}(\.\d{3})+(,\d+)?$/;
const COMMA_GROUPS = /^-?\d{1,3}(,\d{3})+(\.\d+)?$/;

/**
 * The number format of a set of cell texts. The decimal separator is the one more values show
 * unambiguously; on a tie a ";"-separated file means a decimal comma (that is why such files use ";").
 * Grouping is assumed only when some value shows it.
 */
export function detectNumberFormat(values: Iterable<Scalar | undefined>, delimiter?: string): NumberFormat {
  let comma = 0;
  let point = 0;
  const texts: string[] = [];
  for (const value of values) {
    if (typeof value !== 'string' || !/\d/.test(value)) continue;
    texts.push(value);
    if (ONLY_COMMA.some(form => form.test(value))) comma++;
    else if (ONLY_POINT.some(form => form.test(value))) point++;
  }
  const decimalComma = comma > point || (comma === point && delimiter === ';');
  if (decimalComma) {
    if (texts.some(text => SPACE_GROUPS.test(text))) return '1 234,5';
    return texts.some(text => POINT_GROUPS.test(text) && text.includes('.')) ? '1.234,5' : '1234,5';
  }
  return texts.some(text => COMMA_GROUPS.test(text) && text.includes(',')) ? '1,234.5' : '1234.5';
}

const ISO_DATE = /^\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2}(\.\d{1,3})?)?(Z|[+-]\d{2}:?\d{2})?)?$/;
const DAY_MONTH_YEAR = /^(\d{1,2})[-/.](\d{1,2})[-/.](\d{4})$/;

/** An ISO date text for "2025-01-10" as it is, and for day-month-year ("10-1-2025", "10/01/2025"); else undefined. */
export function readDate(text: string): string | undefined {
  if (ISO_DATE.test(text)) return text;
  const parts = DAY_MONTH_YEAR.exec(text);
  if (!parts) return undefined;
  const [day, month, year] = [Number(parts[1]), Number(parts[2]), Number(parts[3])];
  const date = new Date(Date.UTC(year, month - 1, day));
  if (date.getUTCMonth() !== month - 1 || date.getUTCDate() !== day) return undefined;
  return `${parts[3]}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`;
}

// Yes and no in the three interface languages, and as digits.
const BOOLEAN_WORDS: Record<string, boolean> = {
  true: true, false: false, yes: true, no: false, ja: true, nee: false, waar: true, onwaar: false,
  oui: true, non: false, vrai: true, faux: false, 1: true, 0: false,
};

/** A value converted to a field type; undefined when it does not convert (null and "" convert to null). */
export function convertedValue(value: Scalar | undefined, type: ValueType, format: NumberFormat = PLAIN_FORMAT): Scalar | undefined {
  if (value === undefined || value === null || value === '') return null;
  switch (type) {
    case 'string':
      return typeof value === 'string' ? value : String(value);
    case 'number':
      if (typeof value === 'number') return value;
      if (typeof value === 'boolean') return value ? 1 : 0;
      return readNumber(value.trim(), format) ?? readNumber(value.trim());
    case 'boolean':
      if (typeof value === 'boolean') return value;
      return BOOLEAN_WORDS[String(value).trim().toLowerCase()];
    case 'date':
      return typeof value === 'string' ? readDate(value.trim()) : undefined;
  }
}

/** The rows with one field converted to a type, and how many values did not convert and became null. */
export function convertedColumn(rows: readonly Row[], fieldId: string, type: ValueType, format: NumberFormat = PLAIN_FORMAT):
  { rows: Row[]; lost: number } {
  let lost = 0;
  const converted = rows.map(row => {
    if (!Object.hasOwn(row, fieldId)) return row;
    const before = row[fieldId];
    const after = convertedValue(before, type, format);
    if (after === undefined) lost++;
    return after === before ? row : { ...row, [fieldId]: after ?? null };
  });
  return { rows: converted, lost };
}
