// The parts of a minimal SpreadsheetML package, in the order they are stored: content types, package
// relationships, workbook, workbook relationships, the one worksheet and, for a sheet with cell styles,
// the styles. Each part is one line of XML with inline strings only (no shared strings or formulas). A
// sheet without styles, widths or a frozen header gives the same five parts the data export always wrote.

import { columnLetters } from './columnLetters';
import { stylesXml } from './sheetStyles';
import type { Cell, SheetInput } from './types';
import { xmlText } from './xmlText';

const DECLARATION = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>';
const MAIN_NS = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const PACKAGE_RELS_NS = 'http://schemas.openxmlformats.org/package/2006/relationships';
const OFFICE_RELS_NS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';

const contentTypes = (styled: boolean): string => DECLARATION
  + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
  + '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
  + '<Default Extension="xml" ContentType="application/xml"/>'
  + '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
  + '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
  + (styled ? '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>' : '')
  + '</Types>';

/** Relationships by [type, target]; their ids count from rId1. */
const relationships = (...targets: [string, string][]): string => DECLARATION
  + `<Relationships xmlns="${PACKAGE_RELS_NS}">`
  + targets.map(([type, target], i) => `<Relationship Id="rId${i + 1}" Type="${OFFICE_RELS_NS}/${type}" Target="${target}"/>`).join('')
  + '</Relationships>';

const workbook = (name: string): string => DECLARATION
  + `<workbook xmlns="${MAIN_NS}" xmlns:r="${OFFICE_RELS_NS}">`
  + `<sheets><sheet name="${xmlText(name)}" sheetId="1" r:id="rId1"/></sheets>`
  + '</workbook>';

function cellXml(cell: Cell, ref: string): string {
  if (cell === null) return `<c r="${ref}"/>`;
  if (typeof cell === 'number') return `<c r="${ref}"><v>${String(cell)}</v></c>`;
  if (typeof cell === 'string') return `<c r="${ref}" t="inlineStr"><is><t xml:space="preserve">${xmlText(cell)}</t></is></c>`;
  const { value, style } = cell;
  if (typeof value === 'number') return `<c r="${ref}" s="${style}"><v>${String(value)}</v></c>`;
  return `<c r="${ref}" s="${style}" t="inlineStr"><is><t xml:space="preserve">${xmlText(value)}</t></is></c>`;
}

// The frozen top rows: a pane split below them, scrolling starting on the row after.
function sheetViews(frozenRows: number | undefined): string {
  if (!frozenRows) return '';
  return `<sheetViews><sheetView workbookViewId="0"><pane ySplit="${frozenRows}" topLeftCell="A${frozenRows + 1}" `
    + 'activePane="bottomLeft" state="frozen"/></sheetView></sheetViews>';
}

function columns(widths: readonly number[] | undefined): string {
  if (!widths || widths.length === 0) return '';
  const cols = widths.map((width, i) => `<col min="${i + 1}" max="${i + 1}" width="${width}" customWidth="1"/>`);
  return `<cols>${cols.join('')}</cols>`;
}

function worksheet({ rows, frozenRows, columnWidths }: SheetInput): string {
  const width = rows.reduce((most, row) => Math.max(most, row.length), 0);
  const letters = Array.from({ length: width }, (_, i) => columnLetters(i + 1));
  let xml = `${DECLARATION}<worksheet xmlns="${MAIN_NS}">${sheetViews(frozenRows)}${columns(columnWidths)}<sheetData>`;
  for (let r = 0; r < rows.length; r++) {
    const number = r + 1;
    xml += `<row r="${number}">`;
    const row = rows[r];
    for (let c = 0; c < row.length; c++) xml += cellXml(row[c], letters[c] + number);
    xml += '</row>';
  }
  return `${xml}</sheetData></worksheet>`;
}

/** The package parts by entry name, in storage order. */
export function packageParts(sheet: SheetInput): [string, string][] {
  const styled = sheet.styles !== undefined;
  const bookTargets: [string, string][] = [['worksheet', 'worksheets/sheet1.xml']];
  if (styled) bookTargets.push(['styles', 'styles.xml']);
  const parts: [string, string][] = [
    ['[Content_Types].xml', contentTypes(styled)],
    ['_rels/.rels', relationships(['officeDocument', 'xl/workbook.xml'])],
    ['xl/workbook.xml', workbook(sheet.name)],
    ['xl/_rels/workbook.xml.rels', relationships(...bookTargets)],
    ['xl/worksheets/sheet1.xml', worksheet(sheet)],
  ];
  if (sheet.styles) parts.push(['xl/styles.xml', stylesXml(DECLARATION, MAIN_NS, sheet.styles)]);
  return parts;
}
