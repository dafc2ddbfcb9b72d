import { describe, expect, it } from 'vitest';
import { sampleDocument } from '../../model/testFixtures';
import type { ReportDocument } from '../../model/types';
import { chosenRowIndex, exampleScope } from './exampleScope';

function parts(doc: ReportDocument, bandId: string, elementId: string) {
  const band = doc.bands.find(b => b.id === bandId)!;
  return { band, element: band.elements.find(e => e.id === elementId)! };
}

describe('exampleScope', () => {
  it('takes the binding dataset, else the band dataset, else the first dataset, with the row clamped', () => {
    const doc = sampleDocument();
    doc.datasets[0].rows.push({ nr: 3 });
    const { band, element } = parts(doc, 'b-d', 'text-2');
    expect(exampleScope(doc, element, band, 1).row).toEqual(doc.datasets[0].rows[1]);
    expect(exampleScope(doc, element, band, 99).row).toEqual({ nr: 3 });
    element.binding = { dataset: 'lines', field: 'order' };
    expect(exampleScope(doc, element, band, 5).row).toEqual({ order: 1 });
    const header = parts(doc, 'b-rh', 'text-1');
    expect(exampleScope(doc, header.element, header.band, -3).row).toEqual({ nr: 1, klant: 'A' });
  });

  it('has default parameters, formulas, page 1 of 1, and no row, totals or lookup without rows', () => {
    const doc = sampleDocument();
    doc.parameters.push({ id: 'p-2', name: 'jaar', type: 'number', defaultValue: 2025, required: false });
    doc.datasets[0].rows = [];
    const { band, element } = parts(doc, 'b-d', 'text-2');
    expect(exampleScope(doc, element, band, 0)).toEqual({
      row: null, params: { jaar: 2025 }, expressions: { total: '1 + 1' }, pageNum: 1, pageCount: 1,
    });
  });
});

describe('chosenRowIndex', () => {
  it.each([
    [1, 5, 0], [0, 5, 0], [-5, 5, 0], [2.6, 5, 2], [9, 5, 4], [3, 0, 0], [Number.NaN, 5, 0],
  ])('row %s of %s selects index %s', (typed, count, index) => {
    expect(chosenRowIndex(typed, count)).toBe(index);
  });
});
