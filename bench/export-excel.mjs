// Excel export of 10,000 rows x 12 fields: Corvana's writer against SheetJS (xlsx) writing the same rows
// as a deflated package. Prints one JSON line; ratio below 0.6 meets the target.
import { generatedRows, loadFrontend, loadPeer, medianSeconds } from './export-load.mjs';

const { exportExcelWorkbook } = await loadFrontend('export/index.ts');
const { newDocument } = await loadFrontend('model/index.ts');
const XLSX = loadPeer('xlsx');
const { columns, rows } = generatedRows();

const doc = newDocument('Omzet per klant', '2025-01-15T10:00:00Z');
doc.datasets = [{
  id: 'sales', name: 'Verkoop', kind: 'manual',
  fields: columns.map(id => ({ id, type: 'string' })),
  rows: rows.map(values => Object.fromEntries(columns.map((id, i) => [id, values[i]]))),
}];
const sheetRows = [[doc.meta.name], columns, ...rows.map(values => values.map(v => (typeof v === 'boolean' ? String(v) : v)))];

const ours = () => exportExcelWorkbook(doc);
const sheetjs = XLSX && (() => {
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(sheetRows), 'Verkoop');
  return XLSX.write(book, { type: 'array', bookType: 'xlsx', compression: true });
});
const sheetjsStored = XLSX && (() => {
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(sheetRows), 'Verkoop');
  return XLSX.write(book, { type: 'array', bookType: 'xlsx' });
});

medianSeconds([ours, sheetjs, sheetjsStored], 1);
const [oursS, sheetjsS, storedS] = medianSeconds([ours, sheetjs, sheetjsStored], 5);
console.log(JSON.stringify({
  bench: 'export-excel', rows: rows.length, fields: columns.length, bytes: ours().length,
  corvana_s: oursS, sheetjs_s: sheetjsS, sheetjs_uncompressed_s: storedS,
  ratio: sheetjsS ? Number((oursS / sheetjsS).toFixed(3)) : null,
  ratio_uncompressed: storedS ? Number((oursS / storedS).toFixed(3)) : null,
  clock: 'cpu', target: 0.6, peer: XLSX ? `xlsx ${XLSX.version}` : 'missing',
}));
