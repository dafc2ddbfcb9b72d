// A worksheet name a spreadsheet program accepts: no [ ] : * ? / or backslash, not empty, at most 31
// characters.

const FORBIDDEN = /[[\]:*?/\\]/g;
const MAX_LENGTH = 31;

export function sheetName(name: string): string {
  const cleaned = name.replace(FORBIDDEN, ' ').trim();
  if (cleaned === '') return 'Blad1';
  // Never cut between the two halves of a surrogate pair: a lone half is not valid text.
  const splitsPair = /[\uD800-\uDBFF]/.test(cleaned.charAt(MAX_LENGTH - 1)) && cleaned.length > MAX_LENGTH;
  return cleaned.slice(0, splitsPair ? MAX_LENGTH - 1 : MAX_LENGTH);
}
