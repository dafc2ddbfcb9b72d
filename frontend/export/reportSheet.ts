// The report as laid out, as one sheet: the layout engine's bands in print order, one row per printed
// line of text (report header, group headers with their key, detail rows, group footers with their
// totals, report footer), the page header once on top as the frozen header row, no page footers.
// Columns come from the elements' horizontal positions; numbers and dates are typed cells with number
// formats (see elementValue); group header rows and the header are bold.

import { bandScope, layoutReport, scopeBase, type LayoutOptions, type PlacedBand } from '../engine/layout';
import type { Band, ReportDocument, TextElement } from '../model';
import { bandLines } from './bandLines';
import { elementValue, type ElementValue } from './elementValue';
import { sheetColumns } from './sheetColumns';
import { sheetName } from './sheetName';
import type { Cell, CellStyle, SheetInput } from './types';

// Date formats by the start of the report's locale, first match wins; without a locale, ISO order.
const DATE_FORMATS: [string, string][] = [
  ['en-US', 'mm/dd/yyyy'], ['nl', 'dd-mm-yyyy'], ['fr', 'dd/mm/yyyy'], ['en', 'dd/mm/yyyy'], ['de', 'dd.mm.yyyy'],
];

function dateFormat(locale: string | undefined, time: boolean): string {
  const date = (locale && DATE_FORMATS.find(([start]) => locale.startsWith(start))?.[1]) || 'yyyy-mm-dd';
  return time ? `${date} hh:mm` : date;
}

/** Hands out style numbers, one per distinct look. */
function styleTable() {
  const styles: CellStyle[] = [];
  const numbers = new Map<string, number>();
  return {
    styles,
    styleOf(bold: boolean, numberFormat: string | undefined): number {
      const key = `${bold ? 'b' : ''}|${numberFormat ?? ''}`;
      let number = numbers.get(key);
      if (number === undefined) {
        styles.push({ ...(numberFormat !== undefined ? { numberFormat } : {}), ...(bold ? { bold } : {}) });
        numbers.set(key, (number = styles.length));
      }
      return number;
    },
  };
}

export function reportSheet(document: ReportDocument, options: LayoutOptions = {}): SheetInput {
  // One instant for the layout and for the values read from it.
  const fixed: LayoutOptions = { ...options, now: options.now ?? Date.now() };
  const layout = layoutReport(document, fixed);
  const base = scopeBase(document, fixed);
  const pageCount = layout.pages.length;
  const pageHeader = layout.pages[0]?.header ?? null;
  const placed: [PlacedBand, number][] = [];
  layout.pages.forEach((page, i) => { for (const band of page.bands) if (band.band.visible) placed.push([band, i + 1]); });

  const lines = new Map<Band, TextElement[][]>();
  const linesOf = (band: Band) => { let found = lines.get(band); if (!found) lines.set(band, (found = bandLines(band))); return found; };
  const bands = new Set<Band>(placed.map(([{ band }]) => band));
  if (pageHeader) bands.add(pageHeader.band);
  const columns = sheetColumns([...bands].flatMap(band => linesOf(band).flat()));
  const { styles, styleOf } = styleTable();
  const locale = document.locale;

  const cellOf = (value: ElementValue, bold: boolean): Cell => {
    if (value.kind === 'text') return value.text === '' ? null : bold ? { value: value.text, style: styleOf(true, undefined) } : value.text;
    const format = value.kind === 'date' ? dateFormat(locale, value.time) : value.format;
    return format === undefined && !bold ? value.value : { value: value.value, style: styleOf(bold, format) };
  };

  const rows: Cell[][] = [];
  const addLines = ({ band, row, aggregates }: PlacedBand, pageNum: number, bold: boolean) => {
    base.lookup.setCurrentRow(row);
    const scope = bandScope(base, row, aggregates, pageNum, pageCount);
    for (const line of linesOf(band)) {
      const cells: Cell[] = new Array(columns.widths.length).fill(null);
      for (const element of line) {
        const column = columns.columnOf(element.x);
        const cell = cellOf(elementValue(element, scope), bold);
        // Two elements in one column of one line share the cell as text.
        cells[column] = cells[column] === null ? cell : `${textOf(cells[column])} ${textOf(cell)}`.trim();
      }
      rows.push(cells);
    }
  };

  if (pageHeader) addLines(pageHeader, 1, true);
  const frozenRows = rows.length;
  for (const [band, pageNum] of placed) addLines(band, pageNum, band.band.type === 'group-header');
  return { name: sheetName(document.meta.name), rows, columnWidths: columns.widths, frozenRows, styles };
}

function textOf(cell: Cell): string {
  if (cell === null) return '';
  return typeof cell === 'object' ? String(cell.value) : String(cell);
}
