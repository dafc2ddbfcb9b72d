// A new user's path in one piece: a Dutch CSV export (semicolons, dates, decimal commas, grouping points,
// accents, an empty cell) imported as it comes, grouped by region in ascending order, with totals per
// region written as Dutch amounts.

import { expect, test } from 'vitest';
import { evaluate, toText } from '../engine/expr';
import { bandScope } from '../engine/layout/bandScope';
import { layoutReport } from '../engine/layout/layoutReport';
import { scopeBase } from '../engine/layout/scopeBase';
import { band, groupBands, testDocument, text } from '../engine/layout/testDocument';
import { importedDataset } from './importDataset';

const REGIONS = ['Noord', 'Oost', 'West', 'Zuid'];

function dutchCsv(rows: number): string {
  const lines = ['Datum;Regio;Product;Prijs;Aantal'];
  for (let i = 0; i < rows; i++) {
    const price = i === 7 ? '' : i % 10 === 0 ? '1.234,50' : `${500 + i},${i % 2 === 0 ? '0' : '25'}`;
    lines.push(`2025-01-${String(1 + (i % 28)).padStart(2, '0')};${REGIONS[(i * 7) % 4]};Caffè ${i};${price};${1 + (i % 3)}`);
  }
  return lines.join('\r\n');
}

test('200 Dutch rows print one sorted group per region with its Dutch total', () => {
  const made = importedDataset({ kind: 'csv', text: dutchCsv(200), name: 'Verkoop' });
  if (!made.ok) throw new Error(made.error.message);
  const { dataset, numberFormat } = made.value;
  expect(numberFormat).toBe('1.234,5');
  expect(dataset.fields.map(f => f.type)).toEqual(['date', 'string', 'string', 'number', 'number']);

  const [gh, gf] = groupBands(1, 'Regio');
  const group = { ...gh.group!, sort: 'asc' as const };
  const total = "formatNumber(SUM(Prijs), 2, 'report')";
  const doc = { ...testDocument([{ ...gh, group }, band('detail', 1, { id: 'd' }), { ...gf, group, elements: [text({ text: `{${total}}` })] }], [dataset]), locale: 'nl-NL' as const };
  const base = scopeBase(doc, { now: 0 });
  const footers = layoutReport(doc, { now: 0 }).pages.flatMap(page => page.bands).filter(placed => placed.band.id === 'gf1');

  const expected = REGIONS.map(region => {
    const sum = dataset.rows.filter(row => row.Regio === region).reduce((s, row) => s + ((row.Prijs as number | null) ?? 0), 0);
    return [region, sum.toFixed(2).replace('.', ',').replace(/\B(?=(\d{3})+,)/g, '.')];
  });
  expect(footers.map(placed => [placed.row?.Regio, toText(evaluate(total, bandScope(base, placed.row, placed.aggregates, 1, null)))])).toEqual(expected);
  expect(expected.every(([, amount]) => /^\d{1,3}(\.\d{3})*,\d{2}$/.test(amount))).toBe(true);
});
