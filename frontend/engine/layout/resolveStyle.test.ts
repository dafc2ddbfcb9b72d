// Style resolution: defaults, named and inline styles, and the first condition that holds.

import { describe, expect, test } from 'vitest';
import type { Condition, NamedStyle } from '../../model/types';
import { resolveStyle, STYLE_DEFAULTS } from './resolveStyle';

const styles: NamedStyle[] = [
  { id: 'style-title', name: 'Titel', fontSize: 18, bold: true, color: '#112233' },
  { id: 'style-box', name: 'Kader', borderWidth: 1, padding: 4 },
];
const doc = { styles };
const row = { units: 0, price: 12.5, name: 'Anna' };

describe('resolveStyle', () => {
  test('the defaults, complete, when nothing is set', () => {
    expect(resolveStyle(doc, undefined, undefined, {})).toEqual({
      fontFamily: 'Arial', fontSize: 12, bold: false, italic: false, underline: false, color: '#000000',
      background: null, halign: 'left', valign: 'top', borderWidth: 0, borderColor: null, borderRadius: 0,
      padding: 0, lineHeight: 1.2,
    });
  });

  test.each([
    ['a named style, without its id and name', 'style-title', { ...STYLE_DEFAULTS, fontSize: 18, bold: true, color: '#112233' }],
    ['an unknown id adds nothing', 'style-gone', STYLE_DEFAULTS],
    ['an inline style', { italic: true, background: '#ffeeee', halign: 'right' as const }, { ...STYLE_DEFAULTS, italic: true, background: '#ffeeee', halign: 'right' }],
  ])('%s', (_, ref, want) => expect(resolveStyle(doc, ref, [], { row })).toEqual(want));

  const conditions = (...whens: string[]): Condition[] =>
    whens.map((when, i) => ({ when, style: { color: `#00000${i}`, fontSize: 20 + i } }));

  test.each([
    [['units > 0', 'price > 10', 'true'], '#000001'], // the first that holds wins, the rest are skipped
    [['1 / 0', 'name = \'Anna\''], '#000001'], // an error value does not hold
    [['missing_field', 'units'], null], // "#NAME?" and 0 do not hold
    [['null', "''", 'false'], null],
    [['(', 'price'], '#000001'], // a syntax error does not hold
    [['name'], '#000000'], // a non-empty string is true
  ])('conditions %j: colour %s', (whens, colour) => {
    const style = resolveStyle(doc, 'style-title', conditions(...whens), { row });
    expect(style.color).toBe(colour ?? '#112233');
    expect(style.bold).toBe(true); // members the condition does not set stay
  });
});
