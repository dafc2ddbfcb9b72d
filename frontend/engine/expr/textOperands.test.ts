import { expect, test } from 'vitest';
import { templateTextOperands, textOperands } from './textOperands';

const TEXT = new Set(['Prijs', 'Regio']);
const isText = (name: string) => TEXT.has(name);

test.each([
  ['SUM(Prijs)', [['Prijs', 'SUM']]],
  ['AVG(Prijs) + REPORT_SUM(Prijs)', [['Prijs', 'AVG'], ['Prijs', 'REPORT_SUM']]],
  ['round(Prijs * 2, 1)', [['Prijs', '*']]],
  ['qty * Prijs', [['Prijs', '*']]],
  ['Prijs / qty', [['Prijs', '/']]],
  ['-Prijs', [['Prijs', '-']]],
  ['if(Prijs > 0, formatNumber(Prijs, 2), "")', [['Prijs', 'formatNumber']]],
  ['Regio + " " + Prijs', []],
  ['SUM(qty)', []],
  ['COUNT(Prijs) + MAX(Regio)', []],
  ['SUM($Prijs) + SUM(@Prijs)', []],
  ['SUM(Prijs', []],
])('%s', (src, want) => expect(textOperands(src, isText).map(t => [t.field, t.name])).toEqual(want));

test('every expression segment of a template counts', () => {
  expect(templateTextOperands('Totaal {SUM(Prijs)} in {Regio} ({qty * 2})', isText)).toEqual([{ field: 'Prijs', name: 'SUM' }]);
});
