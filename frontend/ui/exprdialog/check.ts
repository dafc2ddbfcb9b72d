// What the designer says about an expression or a template while it is edited: whether it is
// well-formed (the parser's reason, or the open brace), and its value on the example row.

import {
  ERROR_EXPLANATION_KEYS, UNTERMINATED_REASON, checkTemplate, evaluate, interpolate, isErrorValue, parse,
  tokenize, splitTemplate, toText, type Scope, type Value,
} from '../../engine/expr';
import { translate } from '../i18n/translate';

export type SourceMode = 'plain' | 'template';

export type SourceCheck = { ok: true } | { ok: false; reason: string };

/** The status of a source: a bare expression must parse; a template's segments must parse and its braces close. */
export function checkSource(text: string, mode: SourceMode): SourceCheck {
  const checked = mode === 'template' ? checkTemplate(text) : parse(text);
  return checked.ok ? { ok: true } : { ok: false, reason: checked.error.message };
}

/** The status line: "Syntaxis geldig", "Fout: {reason}", or the open brace in the interface language. */
export function checkText(check: SourceCheck): string {
  if (check.ok) return translate('expr.validateOk');
  if (check.reason === UNTERMINATED_REASON) return translate('expr.unterminated');
  return translate('expr.validateError', { reason: check.reason });
}

export type LiveResult =
  | { kind: 'value'; text: string; typeKey: string }
  | { kind: 'error'; text: string; explanationKey: string };

const TYPE_KEYS: Readonly<Record<string, string>> = {
  number: 'fieldtype.number', string: 'fieldtype.string', boolean: 'fieldtype.boolean',
};

/** The value of a source in `scope` with the key of its type, or the error value with the key of its explanation. */
export function liveResult(text: string, mode: SourceMode, scope: Scope): LiveResult {
  const value: Value = mode === 'template' ? interpolate(text, scope) : evaluate(text, scope);
  if (isErrorValue(value)) return { kind: 'error', text: value.text, explanationKey: ERROR_EXPLANATION_KEYS[value.text] };
  return { kind: 'value', text: toText(value), typeKey: value === null ? 'expr.type.null' : TYPE_KEYS[typeof value] };
}

export type TokenClass = 'text' | 'number' | 'string' | 'name' | 'param' | 'formula' | 'keyword' | 'op' | 'brace';

export interface ColouredRun {
  text: string;
  cls: TokenClass;
}

function expressionRuns(src: string, offset: number, template: string, runs: ColouredRun[]): void {
  const tokens = tokenize(src);
  if (!tokens.ok) {
    runs.push({ text: template.slice(offset, offset + src.length), cls: 'text' });
    return;
  }
  let at = 0;
  for (const token of tokens.value) {
    if (token.start > at) runs.push({ text: src.slice(at, token.start), cls: 'text' });
    const word = src.slice(token.start, token.end);
    const cls: TokenClass = token.type === 'ident'
      ? word.startsWith('$') ? 'param' : word.startsWith('@') ? 'formula' : 'name'
      : token.type;
    runs.push({ text: word, cls });
    at = token.end;
  }
  if (at < src.length) runs.push({ text: src.slice(at), cls: 'text' });
}

/**
 * The source cut into coloured runs that join back to the source. In a template only the braces and
 * the expressions between them are coloured; an expression holding `\}` is left plain, since its
 * source no longer lines up with the text typed.
 */
export function colourRuns(text: string, mode: SourceMode): ColouredRun[] {
  const runs: ColouredRun[] = [];
  if (mode === 'plain') {
    expressionRuns(text, 0, text, runs);
    return runs;
  }
  let at = 0;
  for (const segment of splitTemplate(text).segments) {
    if (segment.kind !== 'expr') continue;
    if (segment.start - 1 > at) runs.push({ text: text.slice(at, segment.start - 1), cls: 'text' });
    runs.push({ text: '{', cls: 'brace' });
    const raw = text.slice(segment.start, segment.end);
    if (raw === segment.src) expressionRuns(raw, segment.start, text, runs);
    else runs.push({ text: raw, cls: 'text' });
    at = segment.end;
    if (text[at] === '}') { runs.push({ text: '}', cls: 'brace' }); at++; }
  }
  if (at < text.length) runs.push({ text: text.slice(at), cls: 'text' });
  return runs;
}
