// Where a JSON text goes wrong, for hosts whose JSON.parse names no position (JavaScriptCore says only
// "JSON Parse error: Unexpected identifier"). A small scanner walks the grammar and stops at the first
// character that cannot continue it; only called once JSON.parse has already refused the text.

const WS = /[ \t\n\r]*/y;
const NUMBER = /-?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?/y;
const STRING = /"(?:[^"\\\u0000-\u001f]|\\(?:["\\/bfnrt]|u[0-9a-fA-F]{4}))*"/y;
const LITERAL = /true|false|null/y;

/** The offset of the first character where `text` stops being JSON (its length when it ends too early). */
export function jsonErrorOffset(text: string): number {
  let at = 0;
  const match = (pattern: RegExp): boolean => {
    pattern.lastIndex = at;
    if (!pattern.test(text)) return false;
    at = pattern.lastIndex;
    return true;
  };
  const skip = () => match(WS);
  const value = (): boolean => {
    skip();
    const c = text[at];
    if (c === '{') return members('}', true);
    if (c === '[') return members(']', false);
    if (c === '"') return match(STRING);
    return match(NUMBER) || match(LITERAL);
  };
  // An object's or an array's members up to `close`; an object's members are "key": value.
  function members(close: string, keyed: boolean): boolean {
    at++;
    skip();
    if (text[at] === close) { at++; return true; }
    for (;;) {
      if (keyed) {
        skip();
        if (!match(STRING)) return false;
        skip();
        if (text[at] !== ':') return false;
        at++;
      }
      if (!value()) return false;
      skip();
      if (text[at] === ',') { at++; continue; }
      if (text[at] !== close) return false;
      at++;
      return true;
    }
  }
  if (!value()) return at;
  skip();
  return at;
}

/** The 1-based line and column of an offset. */
export function lineAndColumn(text: string, offset: number): { line: number; column: number } {
  let line = 1;
  let start = 0;
  for (let i = text.indexOf('\n'); i >= 0 && i < offset; i = text.indexOf('\n', i + 1)) {
    line++;
    start = i + 1;
  }
  return { line, column: offset - start + 1 };
}
