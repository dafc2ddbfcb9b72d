import { afterEach, expect, test } from 'vitest';
import type { Dataset } from '../../model';
import { locale } from '../i18n/locale';
import { textFieldWarning } from './textFieldWarning';

afterEach(() => { locale.value = 'nl'; });

const dataset = (fields: Dataset['fields']): Dataset => ({ id: `ds-${fields[0].id}`, name: 'd', kind: 'manual', fields, rows: [] });
const doc = { datasets: [dataset([{ id: 'Prijs', label: 'Prijs (€)', type: 'string' }, { id: 'qty', type: 'number' }])] };

test.each([
  ['nl', 'SUM(Prijs)', 'plain', 'Prijs (€) is tekst; SUM werkt alleen met getallen'],
  ['en', 'SUM(Prijs)', 'plain', 'Prijs (€) is text; SUM works on numbers only'],
  ['en', 'Totaal {qty * Prijs}', 'template', 'Prijs (€) is text; * works on numbers only'],
  ['en', 'SUM(qty)', 'plain', undefined],
  ['en', 'SUM(Prijs', 'plain', undefined],
] as const)('%s: %s', (language, src, mode, want) => {
  locale.value = language;
  expect(textFieldWarning(doc, src, mode)).toBe(want);
});

test('a name typed as a number in another dataset is not called text', () => {
  const both = { datasets: [...doc.datasets, dataset([{ id: 'Prijs', type: 'number' }])] };
  expect(textFieldWarning(both, 'SUM(Prijs)')).toBeUndefined();
});
