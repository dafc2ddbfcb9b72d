// The tokeniser: numbers, quoted strings with their escapes, (prefixed) identifiers,
// keywords in any letter case, and operators. It runs in one linear pass and never throws; a fault
// is a failure with its Dutch reason and the index of the offending character.

import type { Keyword, ParseFailure, Token, TokenizeResult, TokenType } from './types';

const KEYWORDS: ReadonlySet<string> = new Set<Keyword>(['and', 'or', 'not', 'true', 'false', 'null']);

const TWO_CHAR_OPS: ReadonlySet<string> = new Set(['||', '&&', '<>', '!=', '<=', '>=']);
const ONE_CHAR_OPS = '=<>+-*/%(),';

/** A letter or underscore: the first character of a name. Names are ASCII, like field ids and safe identifiers. */
export function isNameStart(c: number): boolean {
  return (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || c === 95;
}

/** A character that may continue a name: letters, digits, underscores and points. */
export function isNamePart(c: number): boolean {
  return isNameStart(c) || isDigit(c) || c === 46;
}

function isDigit(c: number): boolean {
  return c >= 48 && c <= 57;
}

function isSpace(c: number): boolean {
  return c === 32 || c === 9 || c === 10 || c === 13;
}

/** The character at `i` as the user sees it (a whole code point, so a surrogate pair stays one). */
function charAt(text: string, i: number): string {
  return String.fromCodePoint(text.codePointAt(i) ?? 0);
}

function fail(message: string, index: number): { ok: false; error: ParseFailure } {
  return { ok: false, error: { code: 'syntax', message, index } };
}

/** Index just after the name that starts at `i`. */
export function scanName(text: string, i: number): number {
  let j = i + 1;
  while (j < text.length && isNamePart(text.charCodeAt(j))) j++;
  return j;
}

/**
 * Reads the quoted string that opens at `start`. Returns the decoded text and the index after the
 * closing quote, or a failure.
 */
function scanString(text: string, start: number): { ok: true; value: string; end: number } | { ok: false; error: ParseFailure } {
  const quote = text.charCodeAt(start);
  let out = '';
  let chunk = start + 1; // start of the run of plain characters not yet copied into `out`
  let i = start + 1;
  while (i < text.length) {
    const c = text.charCodeAt(i);
    if (c === quote) return { ok: true, value: out + text.slice(chunk, i), end: i + 1 };
    if (c !== 92) { i++; continue; }
    // A backslash: the escape is the backslash and the next character.
    out += text.slice(chunk, i);
    if (i + 1 >= text.length) break;
    const e = text[i + 1];
    switch (e) {
      case '\\': case '"': case "'": case '{': case '}': out += e; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      default: return fail(`onbekende escape \\${charAt(text, i + 1)}`, i);
    }
    i += 2;
    chunk = i;
  }
  return fail('onafgesloten string', start);
}

/**
 * Splits a bare expression into tokens. White space (space, tab, line feed,
 * carriage return) only separates. Failures: "onbekende escape \<c>", "onafgesloten string",
 * "'$' moet door een identifier volgen" (or '@'), "onverwacht teken '<c>'".
 */
export function tokenize(text: string): TokenizeResult {
  const tokens: Token[] = [];
  const push = (type: TokenType, tokenText: string, start: number, end: number): void => {
    tokens.push({ type, text: tokenText, start, end });
  };
  const n = text.length;
  let i = 0;
  while (i < n) {
    const c = text.charCodeAt(i);
    if (isSpace(c)) { i++; continue; }
    if (isDigit(c)) {
      let j = i + 1;
      while (j < n && isDigit(text.charCodeAt(j))) j++;
      // A point belongs to the number only when a digit follows it ("5." is 5 and a stray point).
      if (j + 1 < n && text.charCodeAt(j) === 46 && isDigit(text.charCodeAt(j + 1))) {
        j += 2;
        while (j < n && isDigit(text.charCodeAt(j))) j++;
      }
      push('number', text.slice(i, j), i, j);
      i = j;
      continue;
    }
    if (c === 34 || c === 39) {
      const s = scanString(text, i);
      if (!s.ok) return s;
      push('string', s.value, i, s.end);
      i = s.end;
      continue;
    }
    if (isNameStart(c)) {
      const j = scanName(text, i);
      const word = text.slice(i, j);
      const lower = word.length <= 5 ? word.toLowerCase() : '';
      if (KEYWORDS.has(lower)) push('keyword', lower, i, j);
      else push('ident', word, i, j);
      i = j;
      continue;
    }
    if (c === 36 || c === 64) {
      // `$name` is a parameter reference, `@name` a formula reference; keywords are plain names here.
      if (i + 1 >= n || !isNameStart(text.charCodeAt(i + 1))) {
        return fail(`'${text[i]}' moet door een identifier volgen`, i);
      }
      const j = scanName(text, i + 1);
      push('ident', text.slice(i, j), i, j);
      i = j;
      continue;
    }
    const two = text.slice(i, i + 2);
    if (TWO_CHAR_OPS.has(two)) {
      push('op', two, i, i + 2);
      i += 2;
      continue;
    }
    if (ONE_CHAR_OPS.includes(text[i])) {
      push('op', text[i], i, i + 1);
      i++;
      continue;
    }
    return fail(`onverwacht teken '${charAt(text, i)}'`, i);
  }
  return { ok: true, value: tokens };
}
