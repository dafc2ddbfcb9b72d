// A dataset as a CSV file for spreadsheet programs: RFC 4180 (CR LF line ends, cells quoted when they
// hold the delimiter, a quote or a line end), UTF-8 with a byte order mark so that the programs read
// accents right. A locale with a decimal comma gets ";" between cells and commas in its numbers, as
// spreadsheets in that locale expect; otherwise "," and points.

import type { Dataset, ReportLocale, Scalar } from '../model';

export const CSV_MIME = 'text/csv;charset=utf-8';

const DECIMAL_COMMA: ReadonlySet<string> = new Set(['nl-NL', 'fr-FR']);

function cellText(value: Scalar | undefined, decimalComma: boolean): string {
  if (value === null || value === undefined) return '';
  if (typeof value === 'number') return decimalComma ? String(value).replace('.', ',') : String(value);
  return String(value);
}

function quoted(text: string, delimiter: string): string {
  return text.includes(delimiter) || /["\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

/** The CSV text of a dataset, byte order mark first: a header line of captions, then one line per row. */
export function datasetCsv(dataset: Pick<Dataset, 'fields' | 'rows'>, locale?: ReportLocale): string {
  const decimalComma = locale !== undefined && DECIMAL_COMMA.has(locale);
  const delimiter = decimalComma ? ';' : ',';
  const line = (cells: string[]) => cells.map(cell => quoted(cell, delimiter)).join(delimiter);
  const lines = [line(dataset.fields.map(field => field.label || field.id))];
  for (const row of dataset.rows) lines.push(line(dataset.fields.map(field => cellText(row[field.id], decimalComma))));
  return `\uFEFF${lines.join('\r\n')}\r\n`;
}
