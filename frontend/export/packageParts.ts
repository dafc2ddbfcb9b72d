// The five parts of a minimal SpreadsheetML package, in the order they are stored: content types,
// package relationships, workbook, workbook relationships and the one worksheet. Each part is one line
// of XML with inline strings only (no shared strings, styles or formulas).

import { columnLetters } from './columnLetters';
import type { Cell, SheetInput } from './types';
import { xmlText } from './xmlText';

const DECLARATION = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>';
const MAIN_NS = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const PACKAGE_RELS_NS = 'http://schemas.openxmlformats.org/package/2006/relationships';
const OFFICE_RELS_NS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';

const CONTENT_TYPES = DECLARATION
  + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
  + '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
  + '<Default Extension="xml" ContentType="application/xml"/>'
  + '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
  + '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
  + '</Types>';

const relationships = (type: string, target: string): string => DECLARATION
  + `<Relationships xmlns="${PACKAGE_RELS_NS}">`
  + `<Relationship Id="rId1" Type="${OFFICE_RELS_NS}/${type}" Target="${target}"/>`
  + '</Relationships>';

const workbook = (name: string): string => DECLARATION
  + `<workbook xmlns="${MAIN_NS}" xmlns:r="${OFFICE_RELS_NS}">`
  + `<sheets><sheet name="${xmlText(name)}" sheetId="1" r:id="rId1"/></sheets>`
  + '</workbook>';

function cellXml(cell: Cell, ref: string): string {
  if (cell === null) return `<c r="${ref}"/>`;
  if (typeof cell === 'number') return `<c r="${ref}"><v>${String(cell)}</v></c>`;
  return `<c r="${ref}" t="inlineStr"><is><t xml:space="preserve">${xmlText(cell)}</t></is></c>`;
}

function worksheet(rows: Cell[][]): string {
  const width = rows.reduce((most, row) => Math.max(most, row.length), 0);
  const letters = Array.from({ length: width }, (_, i) => columnLetters(i + 1));
  let xml = `${DECLARATION}<worksheet xmlns="${MAIN_NS}"><sheetData>`;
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
  return [
    ['[Content_Types].xml', CONTENT_TYPES],
    ['_rels/.rels', relationships('officeDocument', 'xl/workbook.xml')],
    ['xl/workbook.xml', workbook(sheet.name)],
    ['xl/_rels/workbook.xml.rels', relationships('worksheet', 'worksheets/sheet1.xml')],
    ['xl/worksheets/sheet1.xml', worksheet(sheet.rows)],
  ];
}
