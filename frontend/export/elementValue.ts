// What a text element prints, as a spreadsheet cell rather than as text: a number stays a number and
// an ISO date a date, each with a number format, wherever the element prints one value. That is a
// bound field without text of its own, or a text that is one expression with at most a literal before
// and after it ("€ {formatNumber(SUM(Prijs), 2, 'report')}"): `formatNumber`'s number keeps its
// decimals and grouping as the format, the literals go into the format's quotes. Anything else is the
// element's printed text.

import { evaluateNode, parse, splitTemplate, toText, type ExprNode, type Scope, type Value } from '../engine/expr';
import { elementText } from '../engine/layout';
import type { TextElement } from '../model';

export type ElementValue =
  | { kind: 'text'; text: string }
  | { kind: 'number'; value: number; format?: string }
  | { kind: 'date'; value: number; time: boolean };

const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?(?:Z|[+-]\d{2}:?\d{2})?)?$/;
const MS_PER_DAY = 86_400_000;
// Day 25569 of the spreadsheet's 1900 calendar is 1970-01-01.
const UNIX_EPOCH_SERIAL = 25569;

/** The day number of an ISO date or date-time text, time of day as the fraction; undefined for other text. */
export function dateSerial(text: string): { value: number; time: boolean } | undefined {
  const m = ISO_DATE.exec(text);
  if (!m) return undefined;
  const [year, month, day, hour = 0, minute = 0, second = 0] = m.slice(1).map(part => (part === undefined ? undefined : Number(part)));
  if (month! < 1 || month! > 12 || day! < 1 || day! > 31) return undefined;
  const ms = Date.UTC(year!, month! - 1, day!, hour, minute, second);
  return { value: ms / MS_PER_DAY + UNIX_EPOCH_SERIAL, time: m[4] !== undefined };
}

// A literal inside a number format: between double quotes, a quote itself written as \".
const quoted = (text: string) => (text === '' ? '' : `"${text.replace(/"/g, '\\"')}"`);

function valueCell(value: Value, before: string, after: string): ElementValue | undefined {
  if (typeof value === 'number' && Number.isFinite(value)) {
    return before === '' && after === '' ? { kind: 'number', value } : { kind: 'number', value, format: `${quoted(before)}General${quoted(after)}` };
  }
  if (typeof value === 'string' && before === '' && after === '') {
    const date = dateSerial(value);
    if (date) return { kind: 'date', ...date };
  }
  return undefined;
}

// formatNumber(x, d[, locale]): x with the digits as the format; a locale means grouping.
function formattedNumber(node: Extract<ExprNode, { type: 'call' }>, scope: Scope, before: string, after: string): ElementValue | undefined {
  const value = evaluateNode(node.args[0], scope);
  const decimals = node.args.length > 1 ? evaluateNode(node.args[1], scope) : 0;
  if (typeof value !== 'number' || !Number.isFinite(value) || typeof decimals !== 'number') return undefined;
  const places = Math.min(30, Math.max(0, Math.trunc(decimals)));
  const digits = (node.args.length > 2 ? '#,##0' : '0') + (places > 0 ? `.${'0'.repeat(places)}` : '');
  return { kind: 'number', value, format: `${quoted(before)}${digits}${quoted(after)}` };
}

function singleExpression(template: string, scope: Scope): ElementValue | undefined {
  const { segments, unterminated } = splitTemplate(template);
  if (unterminated) return undefined;
  const exprAt = segments.findIndex(segment => segment.kind === 'expr');
  if (exprAt < 0 || segments.some((segment, i) => segment.kind === 'expr' && i !== exprAt)) return undefined;
  const literal = (i: number) => { const s = segments[i]; return s?.kind === 'literal' ? s.text : ''; };
  const before = literal(exprAt - 1);
  const after = literal(exprAt + 1);
  const expr = segments[exprAt];
  const parsed = expr.kind === 'expr' ? parse(expr.src) : undefined;
  if (!parsed?.ok) return undefined;
  const node = parsed.value;
  if (node.type === 'call' && node.name.toLowerCase() === 'formatnumber' && node.args.length >= 1) {
    return formattedNumber(node, scope, before, after);
  }
  return valueCell(evaluateNode(node, scope), before, after);
}

/** The cell a text element gives in `scope`; text where it prints more than one value. */
export function elementValue(element: TextElement, scope: Scope): ElementValue {
  const own = element.props.text;
  const field = element.binding?.field;
  if ((typeof own !== 'string' || own === '') && field !== undefined && scope.row) {
    const raw = Object.prototype.hasOwnProperty.call(scope.row, field) ? scope.row[field] : null;
    const typed = raw === null || (typeof raw === 'string' && raw.includes('{')) ? undefined : valueCell(raw, '', '');
    if (typed) return typed;
  } else if (typeof own === 'string' && own.includes('{')) {
    const typed = singleExpression(own, scope);
    if (typed) return typed;
  }
  return { kind: 'text', text: toText(elementText(element, scope)) };
}
