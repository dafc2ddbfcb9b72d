// "Factuur": a one-customer invoice with its lines, totals with VAT and payment terms. Kept as a
// version-1 document, so opening it runs every migration step.

import type { ReportDocument } from '../../model/types';
import { ACCENT_DARK, COMPANY, HOUSE_STYLES, MUTED, RULE, ZEBRA } from './company';
import { band, elementMaker, euro, hiddenBand, manualDataset, page, report, symbolWidth } from './elements';

const AMOUNT = 'qty * unitPrice';
const SUBTOTAL = `SUM(${AMOUNT})`;

export function invoice(): ReportDocument {
  const e = elementMaker();
  const columns = (y: number, h: number, style: 'caption' | 'cell') => [
    e.text([0, y, 330, h], style === 'caption' ? 'Omschrijving' : '', { style: `st-${style}`, ...(style === 'cell' ? { binding: { field: 'description' } } : {}) }),
    e.text([340, y, 60, h], style === 'caption' ? 'Aantal' : '{qty}', { style: `st-${style}-num` }),
    e.text([410, y, 50, h], style === 'caption' ? 'Eenheid' : '{unit}', { style: `st-${style}` }),
    e.text([470, y, 95, h], style === 'caption' ? 'Prijs' : euro('unitPrice'), { style: `st-${style}-num` }),
    e.text([575, y, 105, h], style === 'caption' ? 'Bedrag' : euro(AMOUNT), {
      style: `st-${style}-num`,
      ...(style === 'cell' ? { conditions: [{ when: `${AMOUNT} >= 1000`, style: { bold: true } }] } : {}),
    }),
  ];
  const barcodeWidth = symbolWidth('code128', 'F2025-0142', 2, 0);
  const totalRow = (y: number, label: string, amount: string, big = false) => [
    e.text([380, y, 180, 20], label, { style: big ? { fontSize: 13, bold: true, valign: 'middle' } : 'st-cell' }),
    e.text([560, y, 120, 20], euro(amount), { style: big ? { fontSize: 13, bold: true, halign: 'right', valign: 'middle' } : 'st-cell-num' }),
  ];

  return report({
    name: 'Factuur',
    description: 'Factuur aan één klant met regels, btw, totaal en betaalgegevens.',
    page: page('a4', 'portrait', 15),
    parameters: [
      { id: 'p-number', name: 'invoiceNumber', label: 'Factuurnummer', type: 'string', defaultValue: 'F2025-0142', required: true },
      { id: 'p-date', name: 'invoiceDate', label: 'Factuurdatum', type: 'date', defaultValue: '2025-03-14', required: true },
      { id: 'p-customer', name: 'customerName', label: 'Klant', type: 'string', defaultValue: 'Architectenbureau Van der Meer', required: false },
      { id: 'p-address', name: 'customerAddress', label: 'Adres klant', type: 'string', defaultValue: 'Oudegracht 211\n3511 NH Utrecht', required: false },
      { id: 'p-vat', name: 'vatRate', label: 'Btw-tarief (%)', type: 'number', defaultValue: 21, required: false },
      { id: 'p-days', name: 'paymentDays', label: 'Betaaltermijn (dagen)', type: 'number', defaultValue: 30, required: false },
    ],
    datasets: [manualDataset('lines', 'Factuurregels', [
      ['description', 'string', 'Omschrijving'], ['qty', 'number', 'Aantal'], ['unit', 'string', 'Eenheid'], ['unitPrice', 'number', 'Prijs'],
    ], [
      ['Bureaustoel Ergo Plus, zwart', 6, 'st', 289], ['Zit-sta-bureau 160 × 80 cm, eiken', 6, 'st', 549],
      ['Monitorarm dubbel met gasveer', 6, 'st', 89.95], ['Ladeblok verrijdbaar, 3 laden', 6, 'st', 179],
      ['Vergadertafel ovaal 240 cm', 1, 'st', 1195], ['Vergaderstoel Flex, antraciet', 10, 'st', 129.5],
      ['Akoestisch scherm 120 × 60 cm', 8, 'st', 142], ['Whiteboard emaille 180 × 120 cm', 2, 'st', 215],
      ['Kapstok staand, mat zwart', 3, 'st', 64.95], ['Archiefkast met roldeur 195 cm', 2, 'st', 469],
      ['Bureaulamp LED, dimbaar', 6, 'st', 74.5], ['Kabelgoot onder het blad', 6, 'st', 24.95],
      ['Voetensteun verstelbaar', 4, 'st', 39.95], ['Montage en plaatsing', 8, 'uur', 58],
      ['Bezorging Amsterdam en omstreken', 1, 'rit', 95], ['Afvoer verpakkingsmateriaal', 1, 'st', 35],
    ])],
    styles: HOUSE_STYLES,
    bands: [
      band('band-report-header', 'report-header', 244, [
        e.text([0, 0, 420, 30], COMPANY.name, { style: 'st-heading' }),
        e.text([0, 34, 300, 50], COMPANY.address, { style: 'st-small' }),
        e.text([440, 0, 240, 34], 'FACTUUR', { style: { fontSize: 26, bold: true, halign: 'right', color: ACCENT_DARK } }),
        e.text([0, 100, 330, 14], 'FACTUURADRES', { style: { fontSize: 8, bold: true, color: MUTED } }),
        e.text([0, 116, 330, 18], '{$customerName}', { style: { fontSize: 12, bold: true } }),
        e.text([0, 134, 330, 36], '{$customerAddress}', { style: { fontSize: 11, lineHeight: 1.3 } }),
        e.text([400, 100, 130, 18], 'Factuurnummer', { style: 'st-small' }),
        e.text([530, 100, 150, 18], '{$invoiceNumber}', { style: { fontSize: 10, bold: true, halign: 'right' } }),
        e.text([400, 118, 130, 18], 'Factuurdatum', { style: 'st-small' }),
        e.text([530, 118, 150, 18], "{formatDate($invoiceDate, 'dd-MM-yyyy')}", { style: { fontSize: 10, halign: 'right' } }),
        e.text([400, 136, 130, 18], 'Betaaltermijn', { style: 'st-small' }),
        e.text([530, 136, 150, 18], '{$paymentDays} dagen', { style: { fontSize: 10, halign: 'right' } }),
        e.barcode([680 - barcodeWidth, 160, barcodeWidth, 36], '{$invoiceNumber}', 'code128'),
        e.shape([0, 214, 680, 26], { fill: '#e8edf9' }),
        ...columns(214, 26, 'caption'),
      ]),
      hiddenBand('band-page-header', 'page-header', 24),
      band('band-detail', 'detail', 22, [
        e.shape([0, 0, 680, 22], {}, { conditions: [{ when: 'RCOUNT() % 2 = 0', style: { background: ZEBRA } }] }),
        ...columns(0, 22, 'cell'),
      ], { dataset: 'lines' }),
      band('band-page-footer', 'page-footer', 30, [
        e.line([0, 4, 680, 0], 0.5, { style: { color: RULE } }),
        e.text([0, 10, 520, 16], COMPANY.registration, { style: 'st-small' }),
        e.text([520, 10, 160, 16], 'Pagina {PAGENUM} van {PAGECOUNT}', { style: { fontSize: 9, color: MUTED, halign: 'right' } }),
      ]),
      band('band-report-footer', 'report-footer', 176, [
        e.line([380, 8, 300, 0], 1, { style: { color: RULE } }),
        ...totalRow(14, 'Subtotaal', SUBTOTAL),
        ...totalRow(36, 'Btw {$vatRate}%', `${SUBTOTAL} * $vatRate / 100`),
        e.line([380, 62, 300, 0], 1, { style: { color: ACCENT_DARK } }),
        ...totalRow(68, 'Totaal te betalen', `${SUBTOTAL} * (1 + $vatRate / 100)`, true),
        e.text([0, 116, 680, 40],
          `Wij verzoeken u het totaalbedrag binnen {$paymentDays} dagen over te maken op IBAN NL12 ABCD 0123 4567 89 t.n.v. ${COMPANY.name}, onder vermelding van factuurnummer {$invoiceNumber}.`,
          { style: { fontSize: 10, color: '#374151', lineHeight: 1.4 } }),
      ]),
    ],
  });
}
