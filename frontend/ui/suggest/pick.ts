// What picking a suggestion does to the text: the typed word becomes the item's insert, and in templates a
// name that ends the expression also closes its segment, unless a call is still open around it.

import { braceAfter, braceBefore } from './braces';
import type { SuggestionItem, SuggestionMode } from './types';

const CLOSING_KINDS = new Set(['formula', 'field', 'param', 'constant']);

function insideOpenCall(text: string, from: number, to: number): boolean {
  let depth = 0;
  for (let at = from; at < to; at++) {
    if (text[at] === '(') depth++;
    else if (text[at] === ')') depth--;
  }
  return depth > 0;
}

function closesSegment(text: string, replaceStart: number, caret: number): boolean {
  const next = braceAfter(text, caret);
  if (next >= 0 && text[next] === '}') return false;
  return !insideOpenCall(text, braceBefore(text, replaceStart) + 1, replaceStart);
}

/** The text after picking `item` for the word from `replaceStart` to `caret`, the new caret, and whether the pick
 *  closed the segment. */
export function pickSuggestion(
  text: string, caret: number, replaceStart: number, item: SuggestionItem, mode: SuggestionMode,
): { text: string; caret: number; closed: boolean } {
  const close = mode === 'template' && CLOSING_KINDS.has(item.kind) && closesSegment(text, replaceStart, caret);
  const inserted = item.insert + (close ? '}' : '');
  const newCaret = replaceStart + (item.caret ?? inserted.length);
  return { text: text.slice(0, replaceStart) + inserted + text.slice(caret), caret: newCaret, closed: close };
}
