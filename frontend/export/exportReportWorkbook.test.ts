import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { unzipSync } from 'fflate';
import { afterAll, describe, expect, test } from 'vitest';
import { band, dataset, groupBands, testDocument, text } from '../engine/layout/testDocument';
import type { Band, ReportDocument, ReportElement, Row } from '../model';
import { loadStarter } from '../templates/starters';
import { readFromDisk, RENDER_NOW } from '../templates/testStarters';
import { dateSerial } from './elementValue';
import { exportReportWorkbook } from './exportReportWorkbook';
import { reportSheet } from './reportSheet';
import type { Cell, SheetInput } from './types';

const NOW = Date.UTC(2025, 0, 15);
const at = (x: number, y: number, w = 100): Partial<ReportElement> => ({ x, y, w });
const bound = (field: string, x: number, y = 0) => text({}, { ...at(x, y), binding: { field } });

const sales: Row[] = [
  { region: 'Oost', product: 'Appel', price: 2.5, sold: '2025-03-01' },
  { region: 'Noord', product: 'Peer', price: 1234.5, sold: '2025-03-02T08:30:00' },
  { region: 'Oost', product: 'Kiwi', price: 10, sold: null },
];

/** Region groups in ascending order over the sales rows, with a page header, totals and a report footer. */
function groupedReport(extra: Partial<ReportDocument> = {}): ReportDocument {
  const [header, footer] = groupBands(1, 'region');
  header.group = { ...header.group!, sort: 'asc' };
  header.elements = [text({ text: '{region}' }, at(0, 0))];
  footer.elements = [text({ text: 'Totaal' }, at(0, 0)), text({ text: "€ {formatNumber(SUM(price), 2, 'report')}" }, at(300, 0))];
  const bands: Band[] = [
    band('page-header', 20, { elements: [text({ text: 'Regio' }, at(0, 0)), text({ text: 'Product' }, at(103, 0)), text({ text: 'Prijs' }, at(300, 0))] }),
    header,
    band('detail', 40, { elements: [bound('product', 104), bound('price', 298), bound('sold', 420), text({ text: '{price * 2}' }, at(104, 20))] }),
    footer,
    band('report-footer', 20, { elements: [text({ text: '{SUM(price)}' }, at(300, 0)), text({ text: 'Pagina {PAGENUM}' }, at(420, 0))] }),
    band('page-footer', 20, { elements: [text({ text: 'voet' }, at(0, 0))] }),
  ];
  return testDocument(bands, [dataset(sales)], extra);
}

// A styled cell as [value, its style's format or "bold"], plain cells as they are, empty cells left out.
function shown(sheet: SheetInput): unknown[][] {
  const look = (cell: Cell) => {
    if (cell === null || typeof cell !== 'object') return cell;
    const style = sheet.styles![cell.style - 1];
    return [cell.value, style.bold ? `bold${style.numberFormat ? ` ${style.numberFormat}` : ''}` : style.numberFormat];
  };
  return sheet.rows.map(row => row.map(look).filter(cell => cell !== null));
}

describe('the laid-out sheet', () => {
  test('a grouped report: header once, sorted groups, typed details and formula lines, footers with totals, no page footer', () => {
    const sheet = reportSheet(groupedReport({ locale: 'nl-NL' }), { now: NOW });
    expect(sheet.frozenRows).toBe(1);
    expect(shown(sheet)).toEqual([
      [['Regio', 'bold'], ['Product', 'bold'], ['Prijs', 'bold']],
      [['Noord', 'bold']],
      ['Peer', 1234.5, [dateSerial('2025-03-02T08:30:00')!.value, 'dd-mm-yyyy hh:mm']],
      [2469],
      ['Totaal', [1234.5, '"€ "#,##0.00']],
      [['Oost', 'bold']],
      ['Appel', 2.5, [dateSerial('2025-03-01')!.value, 'dd-mm-yyyy']],
      [5],
      ['Kiwi', 10],
      [20],
      ['Totaal', [12.5, '"€ "#,##0.00']],
      [1247, [1, '"Pagina "General']],
    ]);
    // Left edges within a few pixels share a column: product at 103 and 104, price at 298 and 300.
    expect(sheet.columnWidths).toEqual([14.29, 14.29, 14.29, 14.29]);
    expect(sheet.rows[2]).toHaveLength(4);
  });

  test.each<[string, ReportElement, Row, unknown]>([
    ['a literal around a number', text({ text: 'Aantal: {qty} st.' }), { qty: 3 }, [3, '"Aantal: "General" st."']],
    ['formatNumber without a locale', text({ text: '{formatNumber(qty, 1)}' }), { qty: 3 }, [3, '0.0']],
    ['two expressions', text({ text: '{qty} x {qty}' }), { qty: 3 }, '3 x 3'],
    ['a date inside text', text({ text: 'Op {d}' }), { d: '2025-01-02' }, 'Op 2025-01-02'],
    ['an error value', text({ text: '{1 / 0}' }), {}, '#DIV/0!'],
    ['a bound text with braces', bound('t', 0), { t: '{1 + 1}' }, '2'],
    ['a bound boolean', bound('b', 0), { b: true }, 'true'],
    ['a bound empty value', bound('t', 0), { t: null }, undefined],
    ['a date-like text that is no date', bound('t', 0), { t: '2025-13-01' }, '2025-13-01'],
    ['plain text', text({ text: 'R&D <3' }), {}, 'R&D <3'],
  ])('%s', (_, element, row, want) => {
    const sheet = reportSheet(testDocument([band('detail', 20, { elements: [element] })], [dataset([row])]), { now: NOW });
    expect(shown(sheet)[0][0]).toEqual(want);
  });

  test('a report without text elements or rows gives an empty sheet, and hidden bands and elements are left out', () => {
    const hidden = band('report-header', 20, { visible: false, elements: [text({ text: 'x' })] });
    const detail = band('detail', 20, { elements: [text({ text: 'y' }, { visible: false }), text({ text: 'z' }, at(50, 0))] });
    expect(shown(reportSheet(testDocument([hidden, detail], []), { now: NOW }))).toEqual([['z']]);
    expect(reportSheet(testDocument([band('detail', 20)], []), { now: NOW }).rows).toEqual([]);
  });
});

const folder = mkdtempSync(join(tmpdir(), 'corvana-report-xlsx-'));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

// openpyxl reads the workbook back: frozen pane, column widths, and per cell its value, type and format.
const READER = `
import json, sys, datetime, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
def show(c):
    v = c.value.isoformat() if isinstance(c.value, datetime.datetime) else c.value
    return [c.coordinate, c.data_type, v, c.number_format, bool(c.font.b)]
cells = [show(c) for row in sheet.iter_rows() for c in row if c.value is not None]
widths = {k: v.width for k, v in sheet.column_dimensions.items() if v.customWidth}
print(json.dumps({"freeze": sheet.freeze_panes, "widths": widths, "cells": cells}))
`;

function readBack(bytes: Uint8Array) {
  const file = join(folder, `report-${Math.random().toString(36).slice(2)}.xlsx`);
  writeFileSync(file, bytes);
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', READER, file], { encoding: 'utf8' })) as {
    freeze: string | null; widths: Record<string, number>; cells: [string, string, unknown, string, boolean][];
  };
}

describe('the written workbook', () => {
  test('openpyxl reads the types, formats, bold group headers, frozen header and widths back', () => {
    const bytes = exportReportWorkbook(groupedReport({ locale: 'nl-NL' }), { now: NOW });
    expect(exportReportWorkbook(groupedReport({ locale: 'nl-NL' }), { now: NOW })).toEqual(bytes);
    expect(Object.keys(unzipSync(bytes))).toContain('xl/styles.xml');
    const got = readBack(bytes);
    expect(got.freeze).toBe('A2');
    expect(got.widths).toEqual({ A: 14.29, B: 14.29, C: 14.29, D: 14.29 });
    expect(got.cells).toEqual(expect.arrayContaining([
      ['A1', 's', 'Regio', 'General', true],
      ['A2', 's', 'Noord', 'General', true],
      ['C3', 'n', 1234.5, 'General', false],
      ['D3', 'd', '2025-03-02T08:30:00', 'dd-mm-yyyy hh:mm', false],
      ['C5', 'n', 1234.5, '"€ "#,##0.00', false],
      ['D7', 'd', '2025-03-01T00:00:00', 'dd-mm-yyyy', false],
      ['C12', 'n', 1247, 'General', false],
    ]));
  });

  test.each(['invoice', 'salesAnalysis'] as const)('the %s starter reads back with typed amounts and no template text', async id => {
    const starter = await loadStarter(id, readFromDisk);
    if (!starter.ok) throw new Error(starter.error.message);
    const got = readBack(exportReportWorkbook(starter.value, { now: RENDER_NOW }));
    const numbers = got.cells.filter(([, type]) => type === 'n');
    expect(numbers.length).toBeGreaterThan(3);
    expect(numbers.every(([, , value]) => typeof value === 'number')).toBe(true);
    expect(got.cells.some(([, , value]) => typeof value === 'string' && value.includes('{'))).toBe(false);
  });
});
