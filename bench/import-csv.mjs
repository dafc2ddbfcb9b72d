// CSV import (parse and type inference) of 10,000 rows x 12 columns: Corvana's parseCsv against
// papaparse with a header row and dynamic typing, on the same text. Prints one JSON line; a ratio of at
// most 1.0 meets the target.
import { generatedRows, loadFrontend, loadPeer, medianSeconds } from './export-load.mjs';

const { parseCsv } = await loadFrontend('data/index.ts');
const Papa = loadPeer('papaparse');
const { columns, rows } = generatedRows();
const quote = value => (/[",\n]/.test(String(value)) ? `"${String(value).replaceAll('"', '""')}"` : String(value));
const text = [columns, ...rows].map(values => values.map(quote).join(',')).join('\r\n') + '\r\n';

const ours = () => {
  const result = parseCsv(text);
  if (!result.ok || result.value.rows.length !== rows.length) throw new Error('parseCsv failed');
};
const papaparse = Papa && (() => Papa.parse(text, { header: true, dynamicTyping: true, skipEmptyLines: true }));

medianSeconds([ours, papaparse], 3);
const [oursS, papaS] = medianSeconds([ours, papaparse], 15);
console.log(JSON.stringify({
  bench: 'import-csv', rows: rows.length, columns: columns.length, bytes: text.length,
  corvana_s: oursS, papaparse_s: papaS, ratio: papaS ? Number((oursS / papaS).toFixed(3)) : null,
  clock: 'cpu', target: 1.0, peer: Papa ? 'papaparse' : 'missing',
}));
