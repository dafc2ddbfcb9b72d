// Brace scanning for text templates, where "\{" and "\}" are literal braces and "{...}" holds an expression.

/** True when the character at `index` is preceded by an odd number of backslashes. */
export function isEscaped(text: string, index: number): boolean {
  let slashes = 0;
  for (let at = index - 1; at >= 0 && text[at] === '\\'; at--) slashes++;
  return slashes % 2 === 1;
}

/** The index of the nearest unescaped brace before `index`, or -1. */
export function braceBefore(text: string, index: number): number {
  for (let at = index - 1; at >= 0; at--) {
    if ((text[at] === '{' || text[at] === '}') && !isEscaped(text, at)) return at;
  }
  return -1;
}

/** The index of the nearest unescaped brace at or after `index`, or -1. */
export function braceAfter(text: string, index: number): number {
  for (let at = index; at < text.length; at++) {
    if ((text[at] === '{' || text[at] === '}') && !isEscaped(text, at)) return at;
  }
  return -1;
}
