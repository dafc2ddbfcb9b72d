// Typing over the brace a suggestion wrote: picking PAGENUM after "Page {pa" already closes the segment
// ("Page {PAGENUM}|"), and the "}" the user types next out of habit must not double it.

/** True when `key`, typed at `caret`, repeats the closing brace a pick just wrote before `closedAt`. */
export function repeatsClosingBrace(text: string, caret: number, key: string, closedAt: number | undefined): boolean {
  return key === '}' && caret === closedAt && text[caret - 1] === '}';
}
