import { describe, expect, test } from 'vitest';
import {
  FIXED_PALETTE, buildPalette, contrastRatio, formatRatio, isPartlyTransparent, normalizeColour, shownColour,
} from './colours';

describe('normalizeColour', () => {
  test.each([
    ['Red', '#ff0000'], [' RED ', '#ff0000'], ['#f00', '#ff0000'], ['#FF000080', '#ff000080'],
    ['navy', '#000080'], ['#AbCdEf', '#abcdef'], ['rgb(0,0,0)', undefined], ['#12345', undefined],
    ['orange', undefined], ['ff0000', undefined], ['#ggg', undefined], ['', undefined],
  ])('%j', (text, want) => expect(normalizeColour(text)).toBe(want));
});

test('shown colour drops alpha and falls back to the inherited colour, then black', () => {
  expect(shownColour('#FF000080', '#00ff00')).toBe('#ff0000');
  expect(shownColour(undefined, 'blue')).toBe('#0000ff');
  expect(shownColour('junk', undefined)).toBe('#000000');
  expect(isPartlyTransparent('#FF000080')).toBe(true);
  expect(isPartlyTransparent('#ff0000ff')).toBe(false);
});

describe('contrast', () => {
  test.each([
    ['#000000', '#ffffff', '21.0', '21,0'], ['#777777', 'white', '4.5', '4,5'], ['#ff000080', '#ff0000', '1.0', '1,0'],
  ])('%s on %s', (fg, bg, en, nl) => {
    const ratio = contrastRatio(fg, bg)!;
    expect(formatRatio(ratio, 'en')).toBe(en);
    expect(formatRatio(ratio, 'nl')).toBe(nl);
    expect(formatRatio(ratio, 'fr')).toBe(nl);
  });
  test('#777777 on white lies just below the limit', () => expect(contrastRatio('#777777', '#fff')).toBeCloseTo(4.48, 2));
  test('no ratio without two colours', () => expect(contrastRatio('#000', 'bad')).toBeUndefined());
});

describe('palette', () => {
  const withStyles = (...colours: (string | undefined)[]) => {
    return colours.map((color, i) => ({ color, background: i === 0 ? '#FFF' : undefined }));
  };
  test('style colours follow the fixed palette once each, valid ones only', () => {
    expect(buildPalette(withStyles('#123456', 'bad', '#123456', '#abc'), [])).toEqual([...FIXED_PALETTE, '#123456', '#aabbcc']);
  });
  test('recent colours are left out', () => {
    const palette = buildPalette(withStyles('#123456'), ['#123456', '#000000']);
    expect(palette).not.toContain('#123456');
    expect(palette[0]).toBe('#404040');
  });
});
