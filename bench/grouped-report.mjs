// The grouped report the layout and PDF benchmarks share: rows in two group levels with keepTogether
// (5 regions x 4 categories), a detail band with three text fields, a running sum and a conditional
// style, group footers with SUM, AVG and COUNT, a barcode per group header, and "Page {PAGENUM} of
// {PAGECOUNT}" in the page footer (two layout passes). 10,000 rows make about 200 A4 pages.

const el = (kind, x, w, props, extra = {}) => ({ id: `${kind}-${x}-${w}`, kind, x, y: 2, w, h: 16, visible: true, locked: false, props, ...extra });
const txt = (x, w, text, extra = {}) => el('text', x, w, { text, wrap: true, canGrow: false }, extra);
const band = (id, type, height, elements, extra = {}) => ({
  id, type, height, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, elements, ...extra,
});

export function benchDocument(rowCount) {
  const rows = [];
  for (let i = 0; i < rowCount; i++) {
    // 5 regions × 4 categories in runs: 20 innermost groups of rowCount / 20 rows.
    const run = Math.floor((i * 20) / rowCount);
    rows.push({ region: `R${Math.floor(run / 4)}`, category: `C${run % 4}`, item: `Item ${i}`, qty: i % 7, amount: ((i * 37) % 1000) / 10 });
  }
  const group = (level, by) => ({ level, by, pairId: `g${level}` });
  return {
    schemaVersion: 4,
    meta: { name: 'Bench', createdAt: '2025-01-15T10:00:00Z', updatedAt: '2025-01-15T10:00:00Z' },
    page: { format: 'a4', orientation: 'portrait', margins: { top: 10, right: 10, bottom: 10, left: 10 }, unit: 'mm' },
    parameters: [], relations: [], styles: [], assets: [],
    expressions: [{ id: 'f1', name: 'net', src: 'amount * qty' }],
    datasets: [{ id: 'sales', name: 'Sales', kind: 'manual', fields: [], rows }],
    bands: [
      band('ph', 'page-header', 24, [txt(0, 300, 'Sales report')]),
      band('gh1', 'group-header', 30, [txt(0, 200, 'Region {region}'), el('barcode', 300, 140, { value: '{region}', symbology: 'code128', module: 2, quietZone: 2, showText: false })], { group: group(1, 'region'), keepTogether: true }),
      band('gh2', 'group-header', 30, [txt(0, 200, 'Category {category}'), el('barcode', 300, 140, { value: '{region}-{category}', symbology: 'code128', module: 2, quietZone: 2, showText: true })], { group: group(2, 'category'), keepTogether: true }),
      band('d', 'detail', 20, [
        txt(0, 200, '{item}'),
        txt(210, 80, '{qty}', { style: { halign: 'right' }, conditions: [{ when: 'qty = 0', style: { color: '#cc0000', bold: true } }] }),
        txt(300, 100, "{formatNumber(amount, 2)}", { style: { halign: 'right' } }),
        txt(410, 100, '{formatNumber(RSUM(amount), 2)}', { style: { halign: 'right' } }),
      ], { dataset: 'sales' }),
      band('gf2', 'group-footer', 24, [txt(0, 200, 'Sum {SUM(amount)}'), txt(210, 150, 'Avg {AVG(amount)}'), txt(370, 100, 'n = {COUNT()}')], { group: group(2, 'category') }),
      band('gf1', 'group-footer', 24, [txt(0, 200, 'Sum {SUM(amount)}'), txt(210, 150, 'Avg {AVG(amount)}'), txt(370, 100, 'n = {COUNT()}')], { group: group(1, 'region') }),
      band('pf', 'page-footer', 20, [txt(0, 300, 'Page {PAGENUM} of {PAGECOUNT}')]),
    ],
  };
}
