// Putting a name, a call or an operator into the source at the caret. In a template, text typed
// outside braces is literal, so an insertion there opens and closes its own expression.

import { splitTemplate } from '../../engine/expr';
import type { SourceMode } from './check';

/** Whether `at` lies inside an expression segment of the template (between its braces). */
export function insideExpression(template: string, at: number): boolean {
  return splitTemplate(template).segments.some(s => s.kind === 'expr' && s.start <= at && at <= s.end);
}

/** The text with `insert` replacing start..end, and where the caret goes: after the insertion, or inside a call's "(". */
export function insertAtCaret(text: string, start: number, end: number, insert: string, mode: SourceMode): { text: string; caret: number } {
  const call = insert.endsWith('(');
  const wrapped = mode === 'template' && !insideExpression(text, start);
  const piece = wrapped ? `{${insert.trim()}${call ? ')' : ''}}` : insert;
  const caret = start + (wrapped ? (call ? piece.length - 2 : piece.length) : piece.length);
  return { text: text.slice(0, start) + piece + text.slice(end), caret };
}
