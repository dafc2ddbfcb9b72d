import { describe, expect, test } from 'vitest';
import { freeStem, safeFileStem, untitledName } from './stems';

describe('safeFileStem', () => {
  test.each([
    ['  ..Q1/Q2:sales?.. ', 'Q1 Q2 sales'],
    ['a\\b*c"d<e>f|g', 'a b c d e f g'],
    ['tab\there\u0000', 'tab here'],
    ['con', 'report'], ['LPT1', 'report'], ['Com9', 'report'], ['COM10', 'COM10'], ['con.x', 'con.x'],
    ['', 'report'], [' ... ', 'report'], ['///', 'report'],
    ['x'.repeat(200), 'x'.repeat(120)],
    // The shell refuses ".." and a dot at the end; such names would never save.
    ['Sales..2025', 'Sales.2025'],
    ['x'.repeat(119) + '.y', 'x'.repeat(119)],
    ['x'.repeat(119) + '😀', 'x'.repeat(119)],
    ['Rapport été', 'Rapport été'],
  ])('%j becomes %j', (name, stem) => expect(safeFileStem(name)).toBe(stem));
});

describe('free names', () => {
  test.each([
    ['Q1', [], 'Q1'],
    ['Q1', ['Q1'], 'Q1 2'],
    ['Q1', ['Q1', 'Q1 2', 'Q1 4'], 'Q1 3'],
    ['Q1', ['q1'], 'Q1'],
    ['x'.repeat(120), ['x'.repeat(120)], 'x'.repeat(118) + ' 2'],
  ])('stem %j among %j is %j', (stem, ids, want) => expect(freeStem(stem, ids)).toBe(want));

  test.each([
    [[], 'Naamloos rapport'],
    [['Naamloos rapport'], 'Naamloos rapport 2'],
    [['Naamloos rapport', 'Naamloos rapport 2'], 'Naamloos rapport 3'],
    [['Naamloos rapport 2'], 'Naamloos rapport'],
  ])('untitled among %j is %j', (names, want) => expect(untitledName('Naamloos rapport', names)).toBe(want));
});
