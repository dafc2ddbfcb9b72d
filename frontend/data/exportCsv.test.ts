import { describe, expect, test } from 'vitest';
import type { Dataset } from '../model';
import { datasetCsv } from './exportCsv';
import { parseCsv } from './parseCsv';

const dataset: Pick<Dataset, 'fields' | 'rows'> = {
  fields: [{ id: 'naam', label: 'Naam', type: 'string' }, { id: 'prijs', label: 'Prijs (€)', type: 'number' }, { id: 'actief', type: 'boolean' }],
  rows: [
    { naam: 'Zuidé; "oost"', prijs: 1234.5, actief: true },
    { naam: 'twee\nregels', prijs: -3, actief: null },
    { naam: null, prijs: null, actief: false },
  ],
};

describe('a dataset as CSV', () => {
  test('RFC 4180 with a byte order mark; the Dutch locale uses ";" and decimal commas', () => {
    expect(datasetCsv(dataset, 'nl-NL')).toBe(
      '\uFEFFNaam;Prijs (€);actief\r\n"Zuidé; ""oost""";1234,5;true\r\n"twee\nregels";-3;\r\n;;false\r\n');
  });

  test('without a locale or in English: "," and points; a cell holding "," is quoted', () => {
    const english = datasetCsv({ ...dataset, rows: [{ naam: 'a,b', prijs: 0.25, actief: true }] });
    expect(english).toBe('\uFEFFNaam,Prijs (€),actief\r\n"a,b",0.25,true\r\n');
    expect(datasetCsv(dataset, 'en-GB')).toBe(datasetCsv(dataset));
  });

  test('imported again, the rows come back with their types', () => {
    for (const locale of ['nl-NL', 'fr-FR', 'en-GB'] as const) {
      const back = parseCsv(datasetCsv({ ...dataset, rows: dataset.rows.slice(0, 1).concat(dataset.rows.slice(2)) }, locale));
      expect(back.ok && back.value.rows.map(row => Object.values(row))).toEqual([['Zuidé; "oost"', 1234.5, true], [null, null, false]]);
    }
  });
});
