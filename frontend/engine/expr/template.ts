// Text templates: literal text with expressions between braces. `splitTemplate` cuts a
// template into literal and expression segments; `interpolate` evaluates it. Outside braces `\{`,
// `\}` and `\\` are escapes; inside, `\}` stands for "}" and every other backslash goes on to the
// expression's tokeniser together with the character after it.

import { cacheTable, remembered } from './cache';
import { createContext, evaluateParsed } from './evaluate';
import { parse } from './parse';
import type { ParseFailure, ParseResult, Result, Scope, SplitTemplate, TemplateSegment, Value } from './types';
import { MAX_TEXT_LENGTH, SYNTAX_ERROR, VALUE_ERROR, toText } from './values';

/** The reason shown for a `{` without its `}` (key "expr.unterminated"). */
export const UNTERMINATED_REASON = "Niet-afgesloten '{'";

/**
 * Cuts a template into segments, left to right. Literal segments hold their text with the escapes
 * read; expression segments hold their source. Empty literal runs are left out; an empty expression
 * (`{}`) is kept. A `{` without a closing `}` makes the rest one open expression and marks the
 * template unterminated.
 */
export function splitTemplate(template: string): SplitTemplate {
  const segments: TemplateSegment[] = [];
  const n = typeof template === 'string' ? template.length : 0;
  let literal = ''; // the literal read so far, up to `chunk`
  let literalStart = 0;
  let chunk = 0; // start of the plain run not yet copied into `literal`
  let i = 0;
  while (i < n) {
    const c = template.charCodeAt(i);
    if (c === 92 && i + 1 < n) {
      const e = template.charCodeAt(i + 1);
      if (e === 123 || e === 125 || e === 92) {
        literal += template.slice(chunk, i) + template[i + 1];
        i += 2;
        chunk = i;
        continue;
      }
    }
    if (c !== 123) {
      i++;
      continue;
    }
    literal += template.slice(chunk, i);
    if (i > literalStart) segments.push({ kind: 'literal', text: literal, start: literalStart, end: i });
    const start = i + 1;
    let src = '';
    let srcChunk = start;
    let j = start;
    let closed = false;
    while (j < n) {
      const d = template.charCodeAt(j);
      if (d === 125) { closed = true; break; }
      if (d === 92 && j + 1 < n) {
        if (template.charCodeAt(j + 1) === 125) {
          src += template.slice(srcChunk, j) + '}';
          srcChunk = j + 2;
        }
        j += 2;
        continue;
      }
      j++;
    }
    src += template.slice(srcChunk, j);
    segments.push({ kind: 'expr', src, start, end: j });
    if (!closed) return { segments, unterminated: true };
    i = j + 1;
    literal = '';
    literalStart = i;
    chunk = i;
  }
  literal += template.slice(chunk, n);
  if (n > literalStart) segments.push({ kind: 'literal', text: literal, start: literalStart, end: n });
  return { segments, unterminated: false };
}

/**
 * Checks a template the way the designer and the document commands do: every expression segment
 * must parse and no brace may be left open. The failure carries the parser's reason with the index
 * in the template, or "Niet-afgesloten '{'" at the open brace.
 */
export function checkTemplate(template: string): Result<true, ParseFailure> {
  const split = splitTemplate(template);
  for (const seg of split.segments) {
    if (seg.kind !== 'expr') continue;
    if (split.unterminated && seg === split.segments[split.segments.length - 1]) {
      return { ok: false, error: { code: 'syntax', message: UNTERMINATED_REASON, index: seg.start - 1 } };
    }
    const parsed = parse(seg.src);
    if (!parsed.ok) {
      // The index is moved into the template; escapes inside the braces make it approximate.
      return { ok: false, error: { ...parsed.error, index: seg.start + parsed.error.index } };
    }
  }
  return { ok: true, value: true };
}

/** A template ready to evaluate: literal texts and parsed expressions, in order. */
interface ParsedTemplate {
  readonly unterminated: boolean;
  readonly parts: readonly (string | ParseResult)[];
}

const parsedTemplates = cacheTable<ParsedTemplate>();

function parseTemplate(template: string): ParsedTemplate {
  const { segments, unterminated } = splitTemplate(template);
  return { unterminated, parts: segments.map((seg) => (seg.kind === 'literal' ? seg.text : parse(seg.src))) };
}

/**
 * Evaluates a template: "#SYNTAX?" when a brace is left open; the value itself when the template is
 * exactly one expression ("{qty}" gives the number, an error value stays an error value and prints
 * as its text); otherwise the literal parts and the text of each expression's value, joined. An
 * empty template gives "". Callers convert the result to text. Never throws. Parsed templates are
 * kept in the parse cache.
 */
export function interpolate(template: string, scope?: Scope | null): Value {
  if (typeof template !== 'string') return '';
  const { parts, unterminated } = remembered(parsedTemplates, template, parseTemplate);
  if (unterminated) return SYNTAX_ERROR;
  if (parts.length === 0) return '';
  const context = createContext(scope);
  if (parts.length === 1) return typeof parts[0] === 'string' ? parts[0] : evaluateParsed(parts[0], context);
  let out = '';
  for (const part of parts) {
    const text = typeof part === 'string' ? part : toText(evaluateParsed(part, context));
    if (out.length + text.length > MAX_TEXT_LENGTH) return VALUE_ERROR;
    out += text;
  }
  return out;
}
