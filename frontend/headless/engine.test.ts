// The engine's calls as a host makes them, in Node: the same starter the JavaScriptCore host renders,
// whose pages and texts are kept as the fixture the shell's runner test compares against.

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, test } from 'vitest';
import { corvanaEngine as engine } from './index';
import { jsonErrorOffset, lineAndColumn } from './jsonErrorLine';
import { decodeUtf8, encodeUtf8, installPolyfills } from './polyfills';

const INVOICE = new Uint8Array(readFileSync(fileURLToPath(new URL('../templates/samples/invoice.cvn', import.meta.url))));
const NOW = Date.UTC(2025, 2, 14, 9, 30);
const FIXTURE = '../../tests/fixtures/runner/invoice-pages.json';

function opened(): string {
  const answer = engine.openReport(INVOICE);
  if (!answer.ok) throw new Error(answer.error.message);
  return answer.value;
}

function value<T>(answer: { ok: true; value: T } | { ok: false; error: { message: string } }): T {
  if (!answer.ok) throw new Error(answer.error.message);
  return answer.value;
}

const failure = (answer: { ok: boolean; error?: { message: string } }) => (answer.ok ? 'ok' : answer.error!.message);

/** Pages as the fixture keeps them: per page its text ops' texts, in drawing order. */
function pageTexts(bodyJson: string): string[][] {
  const body = JSON.parse(bodyJson) as { result: { pages: { pages: { ops: { op: string; text?: string }[] }[] } } };
  return body.result.pages.pages.map(page => page.ops.filter(op => op.op === 'text').map(op => op.text!));
}

describe('render', () => {
  test('the starter invoice renders the pages and texts of the fixture, in the PDF route shape', async () => {
    const body = value(engine.render(opened(), '{}', NOW));
    const parsed = JSON.parse(body);
    expect(parsed.title).toBe('Uitgebreide factuur');
    expect(parsed.result.manifest.pageCount).toBe(4);
    expect(parsed.result.assets[0]).toMatchObject({ id: 'ra1', mime: 'image/png' });
    expect(parsed.result.assets[0].data).toMatch(/^iVBORw0KGgo/);
    // Parameters not given keep their defaults: every expression resolves.
    expect(body).not.toContain('#NAME?');
    await expect(JSON.stringify(pageTexts(body), null, 1) + '\n').toMatchFileSnapshot(FIXTURE);
  });

  test('print document, workbook and burst', () => {
    const doc = opened();
    expect(value(engine.printHtml(doc, '{}', NOW))).toMatch(/^<!doctype html>\n/);
    expect(Array.from(value(engine.exportXlsx(doc)).subarray(0, 2))).toEqual([0x50, 0x4b]);
    const parts = JSON.parse(value(engine.burst(doc, '{}', NOW))) as { doc: { datasets: { rows: unknown[] }[] }; firstRow: Record<string, unknown> }[];
    expect(parts.map(part => part.firstRow.invoiceNo)).toEqual(['F2025-0150', 'F2025-0151', 'F2025-0152', 'F2025-0153']);
    expect(parts[1].firstRow.Factuurnummer).toBe('F2025-0151');
    // The invoice lines drive the report: each part holds its own invoice's lines, together all 28.
    const lines = parts.map(part => part.doc.datasets[1].rows.length);
    expect(lines.reduce((sum, n) => sum + n, 0)).toBe(28);
    expect(lines.every(n => n > 0 && n < 28)).toBe(true);
    // Each part alone renders one invoice.
    expect(JSON.parse(value(engine.render(JSON.stringify(parts[0].doc), '{}', NOW))).result.manifest.pageCount).toBe(1);
  });
});

test('no call changes the document it was given, so calls in a row may share one reading of it', () => {
  const doc = opened();
  const calls = () => [
    engine.render(doc, '{}', NOW), engine.burst(doc, '{}', NOW), engine.printHtml(doc, '{}', NOW),
    engine.params(doc, '[["vatRate", "9"]]'), engine.applyJobData(doc, '[]', '{"note": "x"}'),
    engine.replaceDataset(doc, 'Facturen', 'a.csv', encodeUtf8('Klant\nX\n')),
  ].map(answer => JSON.stringify(answer));
  const first = calls();
  // Trailing white space makes a text of its own, which is read afresh.
  const fresh = [engine.render(doc + ' ', '{}', NOW), engine.burst(doc + ' ', '{}', NOW)].map(answer => JSON.stringify(answer));
  expect(calls()).toEqual(first);
  expect(fresh).toEqual(first.slice(0, 2));
});

test.each([
  ['nl', 'Geen gegevens'],
  ['fr', 'Aucune donnée'],
])('a chart without data writes so in the engine\'s language (%s)', (language, words) => {
  const doc = JSON.parse(opened());
  doc.bands.find((band: { type: string }) => band.type === 'page-footer').elements.push({
    id: 'empty-chart', kind: 'chart', x: 0, y: 0, w: 200, h: 40, visible: true, locked: false,
    props: { chartType: 'bar', category: '', series: [] },
  });
  engine.setLanguage(language);
  const texts = pageTexts(value(engine.render(JSON.stringify(doc), '{}', NOW)));
  engine.setLanguage('nl');
  expect(texts.flat()).toContain(words);
});

describe('opening', () => {
  test.each([
    ['nl', 'no container', 'PK but not a zip', 'doc.json bevat geen geldig rapport: geen geldige .cvn-bundel'],
    ['en', 'no container', 'hello', 'doc.json holds no valid report: geen geldige .cvn-bundel'],
    ['en', 'broken doc.json', '{"schemaVersion": ', 'doc.json is not valid JSON'],
    ['nl', 'invalid doc.json', '{"schemaVersion": 4, "meta": 1}', 'Bestand voldoet niet aan het rapportformaat: doc.json voldoet niet aan het schema'],
    ['en', 'not an object', ' {"schemaVersion": 99}', 'File was made with a newer version'],
  ])('%s: %s', (language, _, text, message) => {
    engine.setLanguage(language);
    expect(failure(engine.openReport(encodeUtf8(text)))).toContain(message);
    engine.setLanguage('nl');
  });

  test('a bare doc.json opens like its container', () => {
    const doc = opened();
    expect(JSON.parse(value(engine.openReport(encodeUtf8(doc))))).toEqual(JSON.parse(doc));
  });
});

describe('data and parameters', () => {
  test('a CSV with ";" replaces the rows; fields named as before keep their ids', () => {
    const csv = 'Factuurnummer;Klant;Nieuw veld\n2025-0142;Acme;x\n2025-0143;Beta;y\n';
    const doc = JSON.parse(value(engine.replaceDataset(opened(), 'Facturen', 'klanten.csv', encodeUtf8(csv))));
    const dataset = doc.datasets[0];
    expect(dataset.fields.map((f: { id: string }) => f.id)).toEqual(['invoiceNo', 'customer', 'Nieuw_veld']);
    expect(dataset.rows[1]).toEqual({ invoiceNo: '2025-0143', customer: 'Beta', Nieuw_veld: 'y' });
    expect(dataset.id).toBe('invoices');
  });

  test('columns named after the field ids keep those ids and labels, so the report still finds them', () => {
    const csv = 'invoiceNo;customer\n2025-0142;Acme\n';
    const doc = JSON.parse(value(engine.replaceDataset(opened(), 'Facturen', 'klanten.csv', encodeUtf8(csv))));
    const fields = doc.datasets[0].fields.map((f: { id: string; label?: string }) => [f.id, f.label]);
    expect(fields).toEqual([['invoiceNo', 'Factuurnummer'], ['customer', 'Klant']]);
    expect(doc.datasets[0].rows).toEqual([{ invoiceNo: '2025-0142', customer: 'Acme' }]);
  });

  test.each([
    ['unknown dataset', 'Klanten', 'a.csv', 'a\n1\n', 'Onbekende dataset: Klanten'],
    ['broken JSON', 'Facturen', 'rows.json', '[\n{"a": 1},\n{a: 2}\n]', 'JSON is niet leesbaar'],
  ])('%s', (_, dataset, file, text, message) => {
    expect(failure(engine.replaceDataset(opened(), dataset, file, encodeUtf8(text)))).toContain(message);
  });

  test.each([
    [[['vatRate', '9'], ['note', 'Hallo']], { vatRate: 9, paymentDays: 30, note: 'Hallo' }],
    [[['vatRate', '']], { vatRate: null, paymentDays: 30, note: 'Bedankt voor uw bestelling!' }],
    [[['vatRate', 'negen']], "Ongeldige waarde: vatRate = 'negen' (number)"],
    [[['btw', '9']], 'Onbekende parameter: btw'],
  ])('params %j', (given, want) => {
    const answer = engine.params(opened(), JSON.stringify(given));
    expect(answer.ok ? JSON.parse(answer.value) : answer.error.message).toEqual(want);
  });

  test('job data replaces datasets by id and sets the declared parameters', () => {
    const fields = [{ id: 'invoiceNo', type: 'string' }];
    const datasets = [{ id: 'invoices', name: 'Facturen', rowCount: 1, fields, rows: [{ invoiceNo: '2025-0143' }] }];
    const applied = JSON.parse(value(engine.applyJobData(opened(), JSON.stringify(datasets), '{"vatRate": 6, "other": 1}')));
    expect(applied.doc.datasets[0]).toEqual({ id: 'invoices', name: 'Facturen', kind: 'manual', fields, rows: [{ invoiceNo: '2025-0143' }] });
    expect(applied.params).toEqual({ vatRate: 6, paymentDays: 30, note: 'Bedankt voor uw bestelling!' });
    expect(failure(engine.applyJobData(opened(), '[{"id": "x", "name": "X", "ref": "big"}]', '{}'))).toContain('Onbekende dataset: big');
    expect(failure(engine.applyJobData(opened(), '{}', '{}'))).toContain('Ongeldige waarde');
  });
});

describe('pieces a bare JavaScriptCore lacks', () => {
  test.each([
    ['[1, 2', 5, [1, 6]], ['{"a": 1,\n "b": x}', 15, [2, 7]], ['[1] 2', 4, [1, 5]], ['{"a" 1}', 5, [1, 6]],
  ])('JSON %j goes wrong at %i', (text, offset, [line, column]) => {
    expect(jsonErrorOffset(text)).toBe(offset);
    expect(lineAndColumn(text, offset)).toEqual({ line, column });
  });

  test('UTF-8 and Base64 agree with the platform', () => {
    const target: Record<string, unknown> = {};
    installPolyfills(target);
    const text = 'Grüße € 𝄞 \ud800 end';
    expect(encodeUtf8(text)).toEqual(new TextEncoder().encode(text));
    const bytes = new Uint8Array([0xef, 0xbb, 0xbf, 0x61, 0xc3, 0x28, 0xf0, 0x9d, 0x84, 0x9e, 0xe2, 0x82]);
    expect(decodeUtf8(bytes)).toBe(new TextDecoder().decode(bytes));
    expect(() => decodeUtf8(bytes, true)).toThrow();
    const binary = String.fromCharCode(...Array.from({ length: 256 }, (_, i) => i));
    for (const cut of [0, 1, 2, 3, 256]) {
      const btoaOf = target.btoa as (s: string) => string;
      const atobOf = target.atob as (s: string) => string;
      expect(btoaOf(binary.slice(0, cut))).toBe(btoa(binary.slice(0, cut)));
      expect(atobOf(btoa(binary.slice(0, cut)))).toBe(binary.slice(0, cut));
    }
  });
});
