// Finding the word the user is typing, and whether suggestions make sense there at all: never inside a
// quoted text, and in templates only inside an expression segment.

import { braceBefore } from './braces';
import type { SuggestionMode, WordAtCaret } from './types';

const WORD_CHARACTER = /[\p{L}\p{N}_.$@]/u;

/** The word before `caret` and where it starts, or undefined when no list belongs there. */
export function wordAtCaret(text: string, caret: number, mode: SuggestionMode): WordAtCaret | undefined {
  let start = caret;
  while (start > 0 && WORD_CHARACTER.test(text[start - 1]!)) start--;
  const prefix = text.slice(start, caret);
  const before = text[start - 1];
  if (before === '"' || before === "'") return undefined;
  if (mode === 'plain' && prefix === '') return undefined;
  if (mode === 'template') {
    const brace = braceBefore(text, start);
    if (brace < 0 || text[brace] !== '{') return undefined;
  }
  return { prefix, replaceStart: start };
}
