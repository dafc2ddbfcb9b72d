// Excel (report) of the 10,000-row grouped report: Corvana laying the report out and writing the sheet,
// and its writer alone on the laid-out cells, against SheetJS (xlsx) writing the same cells with the
// same number formats and column widths as a deflated package, in the same run. Prints one JSON line;
// total_s under 1 and ratio (writer against SheetJS) at most 0.6 meet the targets.
import { benchDocument } from './grouped-report.mjs';
import { loadFrontend, loadPeer, medianSeconds } from './export-load.mjs';

const { exportReportWorkbook, reportSheet } = await loadFrontend('export/index.ts');
const { packageParts } = await loadFrontend('export/packageParts.ts');
const { writeZip } = await loadFrontend('model/zipWrite.ts');
const XLSX = loadPeer('xlsx');
const NOW = Date.UTC(2025, 0, 15);

const doc = benchDocument(10000);
const sheet = reportSheet(doc, { now: NOW });
const encoder = new TextEncoder();

const total = () => exportReportWorkbook(doc, { now: NOW });
const writerOnly = () => writeZip(packageParts(sheet).map(([name, xml]) => ({ name, bytes: encoder.encode(xml) })), 6, 0);

// The same cells as SheetJS takes them: numbers typed with their format, text as text.
const peerCell = cell => {
  if (cell === null) return null;
  if (typeof cell !== 'object') return cell;
  const format = sheet.styles[cell.style - 1].numberFormat;
  return typeof cell.value === 'number' ? { t: 'n', v: cell.value, ...(format ? { z: format } : {}) } : { t: 's', v: cell.value };
};
const peerRows = sheet.rows.map(row => row.map(peerCell));
const sheetjs = XLSX && (() => {
  const book = XLSX.utils.book_new();
  const ws = XLSX.utils.aoa_to_sheet(peerRows);
  ws['!cols'] = sheet.columnWidths.map(wch => ({ wch }));
  XLSX.utils.book_append_sheet(book, ws, sheet.name);
  return XLSX.write(book, { type: 'array', bookType: 'xlsx', compression: true });
});

medianSeconds([total, writerOnly, sheetjs], 1);
const [totalS, writerS, sheetjsS] = medianSeconds([total, writerOnly, sheetjs], 5);
console.log(JSON.stringify({
  bench: 'export-report-excel', rows: 10000, sheet_rows: sheet.rows.length, columns: sheet.columnWidths.length,
  bytes: total().length, total_s: totalS, writer_s: writerS, sheetjs_s: sheetjsS,
  ratio: sheetjsS ? Number((writerS / sheetjsS).toFixed(3)) : null,
  ratio_total: sheetjsS ? Number((totalS / sheetjsS).toFixed(3)) : null,
  clock: 'cpu', target_total_s: 1, target_ratio: 0.6, peer: XLSX ? `xlsx ${XLSX.version}` : 'missing',
}));
