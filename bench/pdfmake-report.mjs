// pdfmake writing a report comparable to the grouped benchmark report, for the PDF benchmarks that
// compare against it (native-pdf.mjs, render-cli.mjs): the same rows and texts per row, the groups with
// their barcodes as images, page header and footer with the page count. `pdfmake` is
// undefined when bench/peers does not have it installed.
import { statSync } from 'node:fs';
import { loadPeer } from './export-load.mjs';

export const pdfmake = loadPeer('pdfmake');

// The print fonts from the file system, nothing from the network.
const fonts = '/usr/share/fonts/truetype/liberation';
pdfmake?.setUrlAccessPolicy(() => false);
pdfmake?.setLocalAccessPolicy((path) => path.startsWith(fonts));
pdfmake?.setFonts({
  Liberation: {
    normal: `${fonts}/LiberationSans-Regular.ttf`, bold: `${fonts}/LiberationSans-Bold.ttf`,
    italics: `${fonts}/LiberationSans-Italic.ttf`, bolditalics: `${fonts}/LiberationSans-BoldItalic.ttf`,
  },
});

// pdfmake's version of the report: the same rows and texts, the groups with their barcodes (the engine's
// PNGs, made beforehand, so pdfmake is not charged for them), header and footer with the page count.
export function pdfmakeDefinition(doc, barcodes) {
  const rows = doc.datasets[0].rows;
  const content = [];
  const sum = (list) => list.reduce((total, row) => total + row.amount, 0);
  const footer = (list) => ({
    columns: [`Sum ${sum(list)}`, `Avg ${sum(list) / list.length}`, `n = ${list.length}`], fontSize: 12, margin: [0, 4, 0, 4],
  });
  const runs = (list, key) => list.reduce((groups, row) => {
    if (groups.length === 0 || groups.at(-1)[0][key] !== row[key]) groups.push([]);
    groups.at(-1).push(row);
    return groups;
  }, []);
  for (const region of runs(rows, 'region')) {
    const r = region[0].region;
    content.push({ columns: [{ text: `Region ${r}`, width: 225 }, { image: r, width: 105, height: 12 }], margin: [0, 4, 0, 4] });
    for (const category of runs(region, 'category')) {
      const c = `${r}-${category[0].category}`;
      content.push({ columns: [{ text: `Category ${category[0].category}`, width: 225 }, { stack: [{ image: c, width: 105, height: 8 }, { text: c, fontSize: 9, alignment: 'center' }], width: 105 }], margin: [0, 4, 0, 4] });
      let running = 0;
      content.push({
        layout: 'noBorders', fontSize: 12,
        table: {
          widths: [150, 60, 75, 75], dontBreakRows: true,
          body: category.map((row) => {
            running += row.amount;
            const qty = row.qty === 0 ? { text: String(row.qty), color: '#cc0000', bold: true, alignment: 'right' } : { text: String(row.qty), alignment: 'right' };
            return [row.item, qty, { text: row.amount.toFixed(2), alignment: 'right' }, { text: running.toFixed(2), alignment: 'right' }];
          }),
        },
      });
      content.push(footer(category));
    }
    content.push(footer(region));
  }
  return {
    pageSize: 'A4', pageMargins: [28.35, 46.35, 28.35, 43.35], defaultStyle: { font: 'Liberation', fontSize: 12 },
    info: { title: doc.meta.name },
    header: { text: 'Sales report', margin: [28.35, 28.35, 0, 0] },
    footer: (page, count) => ({ text: `Page ${page} of ${count}`, margin: [28.35, 0, 0, 0] }),
    images: barcodes, content,
  };
}

/** Writes the comparable report to `file`; its time and size. */
export async function pdfmakeRoute(doc, barcodes, file) {
  const start = performance.now();
  await pdfmake.createPdf(pdfmakeDefinition(doc, barcodes)).write(file);
  return { ms: performance.now() - start, bytes: statSync(file).size };
}

// The barcode images pdfmake gets, keyed by their value: the engine's own PNGs of the group headers.
export function barcodeImages(doc, renderReport, now) {
  const { pages, assets } = renderReport(doc, { now }).value;
  const images = {};
  for (const op of pages.pages.flatMap((page) => page.ops)) {
    if (op.op === 'barcode') images[op.alt] = `data:image/png;base64,${Buffer.from(assets.get(op.assetId)).toString('base64')}`;
  }
  return images;
}
