import { describe, expect, test } from 'vitest';
import { importPreview, resolvedRequest } from './importPreview';

describe('import preview', () => {
  test('types, first rows and the row count of a semicolon CSV found automatically', () => {
    const text = 'Nr;Naam;Actief\n' + Array.from({ length: 12 }, (_, i) => `${i + 1};n${i};true`).join('\n');
    const preview = importPreview({ kind: 'csv', text, name: '' });
    expect(preview.ok && preview.value.fields.map(f => [f.id, f.type])).toEqual([['Nr', 'number'], ['Naam', 'string'], ['Actief', 'boolean']]);
    expect(preview.ok && [preview.value.rows.length, preview.value.rowCount, preview.value.truncated]).toEqual([8, 12, false]);
  });

  test('more than 10000 rows are cut and say so; a manual import is never cut', () => {
    const text = 'a\n' + '1\n'.repeat(10001);
    const csv = importPreview({ kind: 'csv', text, name: '' });
    const manual = importPreview({ kind: 'manual', text, name: '' });
    expect(csv.ok && [csv.value.rowCount, csv.value.truncated]).toEqual([10000, true]);
    expect(manual.ok && [manual.value.rowCount, manual.value.truncated]).toEqual([10001, false]);
  });

  test.each([
    ['json', '{"meta":1}', 'invalid-json'],
    ['json', '[1, 2]', 'invalid-json'],
    ['csv', '', 'invalid-csv'],
  ] as const)('%s %s fails with %s', (kind, text, code) => {
    const preview = importPreview({ kind, text, name: '' });
    expect(!preview.ok && preview.error.code).toBe(code);
  });

  test('automatic detection is recorded as the delimiter found, a chosen one as chosen', () => {
    expect(resolvedRequest({ kind: 'csv', text: 'a;b\n1;2', name: '' }).delimiter).toBe(';');
    expect(resolvedRequest({ kind: 'csv', text: 'a;b\n1;2', name: '', delimiter: ',' }).delimiter).toBe(',');
    expect(resolvedRequest({ kind: 'json', text: '[]', name: '' }).delimiter).toBeUndefined();
  });

  test('the number format found is shown; a chosen format and a chosen type change the preview and count the loss', () => {
    const text = 'Regio;Prijs\nNoord;549,0\nOost;1.234,50\nWest;gratis';
    const found = importPreview({ kind: 'csv', text: 'Regio;Prijs\nNoord;549,0\nOost;1.234,50', name: '' });
    expect(found.ok && [found.value.numberFormat, found.value.rows.map(r => r.Prijs)]).toEqual(['1.234,5', [549, 1234.5]]);
    const typed = importPreview({ kind: 'csv', text, name: '', types: { Prijs: 'number' } });
    expect(typed.ok && [typed.value.rows.map(r => r.Prijs), typed.value.lost]).toEqual([[549, 1234.5, null], 1]);
    const pointed = importPreview({ kind: 'csv', text, name: '', numberFormat: '1234.5', types: { Prijs: 'number' } });
    expect(pointed.ok && [pointed.value.rows.map(r => r.Prijs), pointed.value.lost]).toEqual([[null, null, null], 3]);
  });
});
