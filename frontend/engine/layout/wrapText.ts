// Breaks a text into lines that fit a width, as both measuring and drawing need it: at line feeds,
// then word by word at spaces, and a word too wide on its own character by character.
// A line fits when its width is at most the width available.

import { addEms, charEms, emsToPixels } from './measureText';
import type { Font } from './types';

/**
 * The lines of `text` in `font` within `maxWidth` pixels. Without `wrap`, or without room, the lines
 * are the text's own lines, unchanged. Runs of spaces collapse; tabs are ordinary characters.
 */
export function wrapText(text: string, font: Font, maxWidth: number, wrap: boolean): string[] {
  if (text === '') return [];
  // Most texts are one paragraph; they are wrapped without splitting and joining arrays.
  if (text.indexOf('\n') < 0) return wrap && maxWidth > 0 ? wrapParagraph(text, font, maxWidth) : [text];
  const paragraphs = text.split('\n');
  if (!wrap || !(maxWidth > 0)) return paragraphs;
  const lines: string[] = [];
  for (const paragraph of paragraphs) lines.push(...wrapParagraph(paragraph, font, maxWidth));
  return lines;
}

// Widths are summed character by character, left to right, exactly as measureText sums them, so a
// line judged to fit here measures the same when it is drawn.
function wrapParagraph(paragraph: string, font: Font, maxWidth: number): string[] {
  const fits = (ems: number) => emsToPixels(ems, font) <= maxWidth;
  // A paragraph of single spaces that fits whole is its own line: each shorter prefix fits as well.
  const last = paragraph.length - 1;
  const singleSpaced = last >= 0 && paragraph.charCodeAt(0) !== 32 && paragraph.charCodeAt(last) !== 32 && paragraph.indexOf('  ') < 0;
  if (singleSpaced && fits(addEms(0, paragraph, font.family))) return [paragraph];
  const words = paragraph.split(' ').filter((word) => word !== '');
  if (words.length === 0) return [''];
  const lines: string[] = [];
  let line = '';
  let lineEms = 0;
  for (const word of words) {
    if (line !== '') {
      const ems = addEms(lineEms, ' ' + word, font.family);
      if (fits(ems)) {
        line += ` ${word}`;
        lineEms = ems;
        continue;
      }
      lines.push(line);
    }
    // The word starts a new line; one too wide on its own is broken where it stops fitting.
    const wordEms = addEms(0, word, font.family);
    if (fits(wordEms)) {
      line = word;
      lineEms = wordEms;
      continue;
    }
    line = '';
    lineEms = 0;
    for (const char of word) {
      const charWidth = charEms(char, font.family);
      if (line !== '' && !fits(lineEms + charWidth)) {
        lines.push(line);
        line = '';
        lineEms = 0;
      }
      line += char;
      lineEms += charWidth;
    }
  }
  if (line !== '') lines.push(line);
  return lines;
}
