// Line wrapping: line feeds, words at spaces, words too wide on their own, and no wrapping.

import { describe, expect, test } from 'vitest';
import { measureText } from './measureText';
import type { Font } from './types';
import { wrapText } from './wrapText';

// Courier New keeps the arithmetic plain: every character is 6 pixels at size 10.
const mono = { family: 'Courier New' as const, size: 10, bold: false };

describe('wrapText', () => {
  test.each([
    ['', 100, true, []],
    ['aaa bbb', 42, true, ['aaa bbb']], // 7 characters: 42 pixels fit exactly
    ['aaa bbb', 41.99, true, ['aaa', 'bbb']],
    ['  aaa   bbb  ', 42, true, ['aaa bbb']], // runs of spaces collapse, outer spaces vanish
    ['aaa\nbbb', 1000, true, ['aaa', 'bbb']],
    ['aaa\n\nbbb', 1000, true, ['aaa', '', 'bbb']],
    ['   ', 1000, true, ['']], // a paragraph without words is one empty line
    ['abcdefgh', 18, true, ['abc', 'def', 'gh']], // broken by characters
    ['xy abcdefgh z', 18, true, ['xy', 'abc', 'def', 'gh', 'z']], // "gh z" would be 24 wide
    ['xy abcdefg z', 24, true, ['xy', 'abcd', 'efg', 'z']],
    ['abcdefg hi', 30, true, ['abcde', 'fg hi']], // the rest of a broken word starts the next line
    ['abc', 1, true, ['a', 'b', 'c']], // a character wider than the room still takes a line
    ['a\tb c', 18, true, ['a\tb', 'c']], // a tab is an ordinary character
    ['aaa  bbb\nccc', 6, false, ['aaa  bbb', 'ccc']], // no wrapping: only line feeds
    ['aaa  bbb', 0, true, ['aaa  bbb']], // no room: as with no wrapping
    ['aaa  bbb', -5, true, ['aaa  bbb']],
  ])('%j in %f (wrap %s)', (text, width, wrap, lines) => expect(wrapText(text, mono, width, wrap)).toEqual(lines));

  test('every wrapped line measures within the width', () => {
    const arial = { family: 'Arial' as const, size: 11, bold: true };
    const text = 'Factuur INV-2025-0042 voor Maatschap Willemsen-Ijsselmuiden, betaalbaar binnen 30 dagen. Wij danken u!';
    for (const width of [37, 80, 123.4, 200]) {
      const lines = wrapText(text, arial, width, true);
      for (const line of lines) if (line.length > 1) expect(measureText(line, arial)).toBeLessThanOrEqual(width);
      expect(lines.join(' ').replace(/ /g, '')).toBe(text.replace(/ /g, ''));
    }
  });

  // Word-by-word wrapping written plainly, measuring every candidate line from its start.
  function plainWrap(text: string, font: Font, width: number): string[] {
    return text.split('\n').flatMap((paragraph) => {
      const words = paragraph.split(' ').filter((word) => word !== '');
      if (words.length === 0) return [''];
      const lines: string[] = [];
      let line = '';
      for (const word of words) {
        if (line !== '' && measureText(`${line} ${word}`, font) <= width) {
          line += ` ${word}`;
          continue;
        }
        if (line !== '') lines.push(line);
        line = '';
        for (const char of word) {
          if (line !== '' && measureText(line + char, font) > width) {
            lines.push(line);
            line = '';
          }
          line += char;
        }
      }
      if (line !== '') lines.push(line);
      return lines;
    });
  }

  test('the shortcuts agree with plain word-by-word wrapping', () => {
    const pieces = ['a', 'W', 'il', 'mm', 'Straße', '😀', '12,50', ' ', ' ', '  ', '\n', 'ffl', 'Ж'];
    let seed = 7;
    const next = (n: number) => (seed = (seed * 1103515245 + 12345) % 2 ** 31) % n;
    for (let i = 0; i < 400; i++) {
      const text = Array.from({ length: 1 + next(30) }, () => pieces[next(pieces.length)]).join('');
      const font: Font = { family: (['Arial', 'Times New Roman', 'Courier New'] as const)[next(3)], size: 8 + next(10), bold: next(2) === 1 };
      const width = 5 + next(200) + next(100) / 100;
      expect(wrapText(text, font, width, true)).toEqual(plainWrap(text, font, width));
    }
  });
});

