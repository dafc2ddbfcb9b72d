// The value model: the six error values, truth, and the conversion to text.
// Error values are frozen singletons, but every test here is structural (`kind` and `text`), so a
// value that crossed a worker boundary is still recognised.

import type { ErrorText, ErrorValue, Scalar, Value } from './types';

function errorValue(text: ErrorText): ErrorValue {
  return Object.freeze({ kind: 'error', text });
}

export const SYNTAX_ERROR: ErrorValue = errorValue('#SYNTAX?');
export const NAME_ERROR: ErrorValue = errorValue('#NAME?');
export const TYPE_ERROR: ErrorValue = errorValue('#TYPE?');
export const DIV0_ERROR: ErrorValue = errorValue('#DIV/0!');
export const VALUE_ERROR: ErrorValue = errorValue('#VALUE?');
export const CYCLE_ERROR: ErrorValue = errorValue('#CYCLE?');

/** Error text → translation key of its explanation ("expr.sentinel.*"). */
export const ERROR_EXPLANATION_KEYS: Readonly<Record<ErrorText, string>> = {
  '#SYNTAX?': 'expr.sentinel.syntax',
  '#NAME?': 'expr.sentinel.name',
  '#TYPE?': 'expr.sentinel.type',
  '#DIV/0!': 'expr.sentinel.div0',
  '#VALUE?': 'expr.sentinel.value',
  '#CYCLE?': 'expr.sentinel.cycle',
};

/** The six error texts, for renderers that mark text beginning with one of them. */
export const ERROR_TEXTS: readonly ErrorText[] = ['#NAME?', '#SYNTAX?', '#TYPE?', '#DIV/0!', '#VALUE?', '#CYCLE?'];

/**
 * The longest text a computation may build (16,777,216 code units, far beyond any printed text).
 * Concatenation, `replace`, case mapping and templates past it give "#VALUE?", so a runaway text
 * fails fast instead of eating memory until the JavaScript engine throws (V8 stops near 2^29).
 */
export const MAX_TEXT_LENGTH = 1 << 24;

/** True for an error value (also one that was copied across a worker boundary). */
export function isErrorValue(v: unknown): v is ErrorValue {
  return typeof v === 'object' && v !== null && (v as { kind?: unknown }).kind === 'error';
}

/** The error value of that text. */
export function errorOf(text: ErrorText): ErrorValue {
  switch (text) {
    case '#SYNTAX?': return SYNTAX_ERROR;
    case '#NAME?': return NAME_ERROR;
    case '#TYPE?': return TYPE_ERROR;
    case '#DIV/0!': return DIV0_ERROR;
    case '#VALUE?': return VALUE_ERROR;
    case '#CYCLE?': return CYCLE_ERROR;
    // A foreign object that only looks like an error value.
    default: return VALUE_ERROR;
  }
}

/**
 * Conversion to text: null → "", an error value → its text, a number in the ECMAScript
 * Number-to-String form ("0.30000000000000004", "1e+21", -0 → "0"), booleans → "true"/"false".
 */
export function toText(v: Value): string {
  switch (typeof v) {
    case 'string': return v;
    case 'number': return String(v);
    case 'boolean': return v ? 'true' : 'false';
    default: return v === null ? '' : isErrorValue(v) ? v.text : '';
  }
}

/** Truth (for `if`, print conditions, style rules): false, null, 0 and "" are false, all else true. */
export function isTruthy(v: Value): boolean {
  return !(v === false || v === null || v === 0 || v === '');
}

/** A cell or parameter as the language sees it: scalars pass, anything else (undefined, objects) is null. */
export function asScalar(v: unknown): Scalar {
  switch (typeof v) {
    case 'string':
    case 'number':
    case 'boolean':
      return v;
    default:
      return null;
  }
}

/** A value handed in from outside (a lookup's answer): scalars and error values pass, anything else is null. */
export function asValue(v: unknown): Value {
  if (isErrorValue(v)) return errorOf(v.text);
  return asScalar(v);
}
