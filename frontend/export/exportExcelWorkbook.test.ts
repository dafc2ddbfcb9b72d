import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { unzipSync } from 'fflate';
import { afterAll, describe, expect, test } from 'vitest';
import { newDocument, type Dataset, type ReportDocument } from '../model';
import { columnLetters } from './columnLetters';
import { drivingDataset } from './drivingDataset';
import { exportExcelWorkbook } from './exportExcelWorkbook';
import { sheetName } from './sheetName';

const NOW = '2025-01-15T10:00:00Z';
const folder = mkdtempSync(join(tmpdir(), 'corvana-xlsx-'));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

// openpyxl is the independent reader: it reports the sheet names and, per cell, its reference, type
// ("s" string, "n" number) and value, empty cells left out.
const READER = `
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = [[c.coordinate, c.data_type, c.value] for row in sheet.iter_rows() for c in row if c.value is not None]
print(json.dumps({"sheets": book.sheetnames, "cells": cells}))
`;

function readWithOpenpyxl(bytes: Uint8Array): { sheets: string[]; cells: [string, string, unknown][] } {
  const file = join(folder, `book-${Math.random().toString(36).slice(2)}.xlsx`);
  writeFileSync(file, bytes);
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', READER, file], { encoding: 'utf8' }));
}

function documentWith(datasets: Dataset[], detailDataset?: string): ReportDocument {
  const doc = newDocument('Omzet & marge', NOW);
  doc.datasets = datasets;
  if (detailDataset) doc.bands = doc.bands.map(b => (b.type === 'detail' ? { ...b, dataset: detailDataset } : b));
  return doc;
}

const wideFields = Array.from({ length: 26 }, (_, i) => ({ id: `x${i + 3}`, type: 'string' as const }));
const sales: Dataset = {
  id: 'sales', name: 'Q1/Q2: sales [draft]', kind: 'manual',
  fields: [{ id: 'amount', label: 'Bedrag <netto>', type: 'number' }, { id: 'note', label: '', type: 'string' }, ...wideFields],
  rows: [
    { amount: 2.5, note: true, x28: "O'Brien & \"zn\"", other: 'not a field' },
    { amount: null, note: '2025-01-10', x4: '  spaced  ' },
    { amount: -0, note: false, x5: 'bel\x07 tab\t' },
  ],
};

describe('the workbook as a spreadsheet reader sees it', () => {
  test('a dataset gives the title, the captions and typed cells under the cleaned sheet name', () => {
    const got = readWithOpenpyxl(exportExcelWorkbook(documentWith([sales])));
    expect(got.sheets).toEqual(['Q1 Q2  sales  draft']);
    expect(got.cells).toEqual(expect.arrayContaining([
      ['A1', 's', 'Omzet & marge'],
      ['A2', 's', 'Bedrag <netto>'], ['B2', 's', 'note'], ['AB2', 's', 'x28'],
      ['A3', 'n', 2.5], ['B3', 's', 'true'], ['AB3', 's', "O'Brien & \"zn\""],
      ['B4', 's', '2025-01-10'], ['D4', 's', '  spaced  '],
      ['A5', 'n', 0], ['B5', 's', 'false'], ['E5', 's', 'bel tab\t'],
    ]));
    // Null and missing values are empty cells; members that are no fields are not exported.
    expect(got.cells.filter(([ref]) => /^[A-Z]+[345]$/.test(ref))).toHaveLength(8);
    expect(got.cells.some(([, , value]) => value === 'not a field')).toBe(false);
  });

  test('a document without datasets gives one cell on a sheet named after the report', () => {
    const doc = documentWith([]);
    doc.meta.name = 'Kwartaal: 3';
    expect(readWithOpenpyxl(exportExcelWorkbook(doc))).toEqual({ sheets: ['Kwartaal  3'], cells: [['A1', 's', 'Kwartaal: 3']] });
  });
});

describe('the package', () => {
  test('holds the five parts in order, each one line of XML, and is the same bytes every time', () => {
    const doc = documentWith([sales]);
    const bytes = exportExcelWorkbook(doc);
    expect(exportExcelWorkbook(structuredClone(doc))).toEqual(bytes);
    const parts = unzipSync(bytes);
    expect(Object.keys(parts)).toEqual([
      '[Content_Types].xml', '_rels/.rels', 'xl/workbook.xml', 'xl/_rels/workbook.xml.rels', 'xl/worksheets/sheet1.xml',
    ]);
    for (const part of Object.values(parts)) {
      const xml = new TextDecoder().decode(part);
      expect(xml.startsWith('<?xml version="1.0" encoding="UTF-8" standalone="yes"?><')).toBe(true);
      expect(xml).not.toMatch(/[\r\n]/);
    }
    const sheet = new TextDecoder().decode(parts['xl/worksheets/sheet1.xml']);
    expect(sheet).toContain('<row r="4"><c r="A4"/><c r="B4" t="inlineStr"><is><t xml:space="preserve">2025-01-10</t></is></c>');
  });
});

describe('choosing and naming the sheet', () => {
  const a: Dataset = { id: 'a', name: 'A', kind: 'manual', fields: [], rows: [] };
  const b: Dataset = { id: 'b', name: 'B', kind: 'manual', fields: [], rows: [] };

  test.each([
    ['the detail band names it', [a, b], 'b', 'b'],
    ['the detail band names a dataset that is gone', [a, b], 'zz', 'a'],
    ['no detail band names one', [a, b], undefined, 'a'],
    ['there are no datasets', [], undefined, undefined],
  ])('driving dataset when %s', (_, datasets, detail, want) => {
    expect(drivingDataset(documentWith(datasets, detail))?.id).toBe(want);
  });

  test.each([
    ['Q1/Q2: sales [draft]', 'Q1 Q2  sales  draft'],
    [' * ? ', 'Blad1'],
    ['a'.repeat(40), 'a'.repeat(31)],
    [`${'a'.repeat(30)}😀`, 'a'.repeat(30)],
  ])('sheet name of %j', (name, want) => expect(sheetName(name)).toBe(want));

  test.each([[1, 'A'], [26, 'Z'], [27, 'AA'], [28, 'AB'], [52, 'AZ'], [53, 'BA'], [702, 'ZZ'], [703, 'AAA']])(
    'column %i is %s', (n, want) => expect(columnLetters(n)).toBe(want));
});
