// Spreadsheet column letters: bijective base 26, so 1 is "A", 26 is "Z", 27 is "AA" and 28 is "AB".

export function columnLetters(column: number): string {
  let letters = '';
  for (let n = column; n > 0; n = Math.floor((n - 1) / 26)) {
    letters = String.fromCharCode(65 + ((n - 1) % 26)) + letters;
  }
  return letters;
}
