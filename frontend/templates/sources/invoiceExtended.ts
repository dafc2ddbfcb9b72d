// "Uitgebreide factuur": several invoices in one run, each on its own pages. The lines drive the report,
// grouped by invoice; the customer and dates come from the invoice records through the relation, line
// totals and the amount due are formulas, and each invoice ends with a payment QR code (EPC format).

import type { ReportDocument } from '../../model/types';
import { ACCENT_DARK, COMPANY, GOOD, HOUSE_STYLES, MUTED, RULE } from './company';
import { band, elementMaker, euro, groupBands, hiddenBand, manualDataset, page, report, symbolWidth } from './elements';
import { logoPicture, pngAsset } from './images';

const INVOICE = (field: string) => `LOOKUP('rel-invoice', '${field}')`;

// The credit-transfer text banking apps read from the QR code: service tag, version, character set,
// identification, (no BIC), beneficiary, IBAN, amount, (no purpose), (no reference), remittance text.
const PAYMENT_QR = ['BCD', '002', '1', 'SCT', '', COMPANY.name, COMPANY.iban, 'EUR{formatNumber(@amountDue, 2)}', '', '', 'Factuur {invoiceNo}'].join('\n');

const LINES: [string, string, string, number, number, number][] = [
  ['F2025-0150', 'NK-STO-110', 'Bureaustoel Ergo Plus, zwart, met hoofdsteun en verstelbare armleuningen', 12, 289, 0.1],
  ['F2025-0150', 'NK-BUR-160', 'Zit-sta-bureau 160 × 80 cm, eiken blad, elektrisch verstelbaar', 12, 549, 0.1],
  ['F2025-0150', 'NK-ARM-020', 'Monitorarm dubbel met gasveer', 12, 89.95, 0],
  ['F2025-0150', 'NK-LAD-003', 'Ladeblok verrijdbaar, 3 laden, centrale vergrendeling', 12, 179, 0.05],
  ['F2025-0150', 'NK-AKO-120', 'Akoestisch scherm 120 × 60 cm, bureaumontage', 10, 142, 0],
  ['F2025-0150', 'NK-LMP-010', 'Bureaulamp LED, dimbaar', 12, 74.5, 0],
  ['F2025-0150', 'NK-SRV-MON', 'Montage en plaatsing (uur)', 14, 58, 0],
  ['F2025-0150', 'NK-SRV-BEZ', 'Bezorging en afvoer verpakking', 1, 145, 0],
  ['F2025-0151', 'NK-TAF-240', 'Vergadertafel ovaal 240 cm, notenhout', 1, 1195, 0],
  ['F2025-0151', 'NK-STO-220', 'Vergaderstoel Flex, antraciet', 10, 129.5, 0.15],
  ['F2025-0151', 'NK-WBD-180', 'Whiteboard emaille 180 × 120 cm met pennengoot', 1, 215, 0],
  ['F2025-0151', 'NK-SCR-075', 'Projectiescherm elektrisch 200 cm', 1, 489, 0],
  ['F2025-0151', 'NK-SRV-MON', 'Montage en plaatsing (uur)', 4, 58, 0],
  ['F2025-0152', 'NK-KST-195', 'Archiefkast met roldeur 195 cm, wit', 6, 469, 0.08],
  ['F2025-0152', 'NK-KST-090', 'Lage kast met draaideuren 90 cm', 4, 259, 0.08],
  ['F2025-0152', 'NK-LOC-030', 'Lockerkast 3 deuren met codeslot', 5, 389, 0],
  ['F2025-0152', 'NK-KAP-001', 'Kapstok staand, mat zwart', 3, 64.95, 0],
  ['F2025-0152', 'NK-PLA-045', 'Plantenbak met watermeter, 45 cm', 8, 89, 0],
  ['F2025-0152', 'NK-SRV-BEZ', 'Bezorging en afvoer verpakking', 1, 145, 0],
  ['F2025-0153', 'NK-BNK-180', 'Loungebank 3-zits, stof petrol', 2, 1349, 0.12],
  ['F2025-0153', 'NK-FAU-001', 'Fauteuil Cocoon, stof oker', 4, 629, 0.12],
  ['F2025-0153', 'NK-BIJ-060', 'Bijzettafel rond 60 cm', 4, 149, 0],
  ['F2025-0153', 'NK-TPT-200', 'Vloerkleed wol 200 × 300 cm', 1, 879, 0],
  ['F2025-0153', 'NK-LMP-120', 'Staande lamp boog, messing', 2, 329, 0],
  ['F2025-0153', 'NK-AKO-DKP', 'Akoestische plafondeilanden 120 × 120 cm', 6, 312, 0.05],
  ['F2025-0153', 'NK-SRV-ADV', 'Interieuradvies en kleurplan', 1, 650, 0],
  ['F2025-0153', 'NK-SRV-MON', 'Montage en plaatsing (uur)', 10, 58, 0],
  ['F2025-0153', 'NK-SRV-BEZ', 'Bezorging en afvoer verpakking', 1, 145, 0],
];

export function invoiceExtended(): ReportDocument {
  const e = elementMaker();
  const logo = logoPicture();
  const numberWidth = symbolWidth('code128', 'F2025-0150', 2, 0);
  const qrSide = symbolWidth('qr', PAYMENT_QR.replace('{formatNumber(@amountDue, 2)}', '12345.67').replace('{invoiceNo}', 'F2025-0150'), 3, 4);
  const cols = (y: number, h: number, texts: string[], caption: boolean) => {
    const [plain, figure] = caption ? ['st-caption', 'st-caption-num'] : ['st-cell', 'st-cell-num'];
    const columns: [number, number, string][] = [[0, 90, plain], [90, 280, plain], [370, 50, figure], [420, 85, figure], [505, 70, figure], [575, 105, figure]];
    return columns.map(([x, w, style], i) => e.text([x, y, w, h], texts[i]!, { style }));
  };
  const total = (y: number, label: string, amount: string, strong = false) => [
    e.text([380, y, 180, 20], label, { style: strong ? { fontSize: 13, bold: true, valign: 'middle' } : 'st-cell' }),
    e.text([560, y, 120, 20], euro(amount), { style: strong ? { fontSize: 13, bold: true, halign: 'right', valign: 'middle' } : 'st-cell-num' }),
  ];
  const lineCells = cols(0, 22, ['{sku}', '{description}', '{qty}', euro('unitPrice'), "{if(discount > 0, formatNumber(discount * 100) + '%', '–')}", euro('@lineTotal')], false);
  // Long descriptions wrap and make their line taller; a discount stands out.
  const [, description, , , discount] = lineCells;
  if (description?.kind === 'text') description.props.canGrow = true;
  discount!.conditions = [{ when: 'discount > 0', style: { bold: true, color: GOOD } }];

  return report({
    name: 'Uitgebreide factuur',
    description: 'Meerdere facturen in één run: regels per factuur, klantgegevens via een relatie, kortingen, btw en een betaal-QR-code.',
    page: page('a4', 'portrait', 15),
    parameters: [
      { id: 'p-vat', name: 'vatRate', label: 'Btw-tarief (%)', type: 'number', defaultValue: 21, required: false },
      { id: 'p-days', name: 'paymentDays', label: 'Betaaltermijn (dagen)', type: 'number', defaultValue: 30, required: false },
      { id: 'p-note', name: 'note', label: 'Opmerking', type: 'string', defaultValue: 'Bedankt voor uw bestelling!', required: false },
    ],
    datasets: [
      manualDataset('invoices', 'Facturen', [
        ['invoiceNo', 'string', 'Factuurnummer'], ['customer', 'string', 'Klant'], ['contact', 'string', 'T.a.v.'],
        ['street', 'string', 'Straat'], ['postcode', 'string', 'Postcode'], ['city', 'string', 'Plaats'],
        ['invoiceDate', 'date', 'Factuurdatum'], ['dueDate', 'date', 'Vervaldatum'], ['reference', 'string', 'Uw referentie'],
      ], [
        ['F2025-0150', 'Architectenbureau Van der Meer', 'mevr. I. van der Meer', 'Oudegracht 211', '3511 NH', 'Utrecht', '2025-03-14', '2025-04-13', 'PO-7781'],
        ['F2025-0151', 'Notariskantoor Brinkman', 'dhr. P. Brinkman', 'Lange Voorhout 9', '2514 EA', 'Den Haag', '2025-03-17', '2025-04-16', 'Vergaderzaal 2e verd.'],
        ['F2025-0152', 'Ingenieursbureau Delta', 'afd. Facilitair', 'Mijnbouwstraat 120', '2628 RX', 'Delft', '2025-03-18', '2025-04-17', 'DLT-2025-044'],
        ['F2025-0153', 'Brasserie Het Anker', 'dhr. M. de Visser', 'Kade 25', '4381 AM', 'Vlissingen', '2025-03-21', '2025-04-20', 'Lounge terras'],
      ]),
      manualDataset('invoiceLines', 'Factuurregels', [
        ['invoiceNo', 'string', 'Factuurnummer'], ['sku', 'string', 'Artikel'], ['description', 'string', 'Omschrijving'],
        ['qty', 'number', 'Aantal'], ['unitPrice', 'number', 'Prijs'], ['discount', 'number', 'Korting'],
      ], LINES),
    ],
    relations: [{ id: 'rel-invoice', kind: 'master-detail', parent: 'invoices', child: 'invoiceLines', parentKey: 'invoiceNo', childKey: 'invoiceNo' }],
    expressions: [
      { id: 'fx-line', name: 'lineTotal', src: 'round(qty * unitPrice * (1 - discount), 2)' },
      { id: 'fx-net', name: 'net', src: 'SUM(@lineTotal)' },
      { id: 'fx-vat', name: 'vat', src: 'round(@net * $vatRate / 100, 2)' },
      { id: 'fx-due', name: 'amountDue', src: '@net + @vat' },
    ],
    styles: HOUSE_STYLES,
    assets: [pngAsset('a-logo', 'noordkade-logo.png', logo)],
    bands: [
      hiddenBand('band-report-header', 'report-header', 40),
      hiddenBand('band-page-header', 'page-header'),
      ...groupBands('pair-invoice', 1, 'invoiceNo', {
        height: 244,
        elements: [
          e.image([0, 0, 56, 56], 'a-logo'),
          e.text([68, 2, 360, 28], COMPANY.name, { style: 'st-heading' }),
          e.text([68, 32, 300, 46], COMPANY.address, { style: 'st-small' }),
          e.text([440, 0, 240, 34], 'FACTUUR', { style: { fontSize: 26, bold: true, halign: 'right', color: ACCENT_DARK } }),
          e.barcode([680 - numberWidth, 42, numberWidth, 34], '{invoiceNo}', 'code128'),
          e.text([0, 104, 330, 14], 'FACTUURADRES', { style: { fontSize: 8, bold: true, color: MUTED } }),
          e.text([0, 120, 330, 18], `{${INVOICE('customer')}}`, { style: { fontSize: 12, bold: true } }),
          e.text([0, 138, 330, 54], `t.a.v. {${INVOICE('contact')}}\n{${INVOICE('street')}}\n{${INVOICE('postcode')}}  {upper(${INVOICE('city')})}`,
            { style: { fontSize: 11, lineHeight: 1.3 } }),
          ...([['Factuurnummer', '{invoiceNo}'], ['Factuurdatum', `{formatDate(${INVOICE('invoiceDate')}, 'dd-MM-yyyy')}`],
            ['Vervaldatum', `{formatDate(${INVOICE('dueDate')}, 'dd-MM-yyyy')}`], ['Uw referentie', `{${INVOICE('reference')}}`]] as const)
            .flatMap(([caption, value], i) => [
              e.text([400, 104 + i * 18, 120, 18], caption, { style: 'st-small' }),
              e.text([520, 104 + i * 18, 160, 18], value, { style: { fontSize: 10, bold: i === 0, halign: 'right' } }),
            ]),
          e.shape([0, 214, 680, 26], { fill: '#e8edf9' }),
          ...cols(214, 26, ['Artikel', 'Omschrijving', 'Aantal', 'Prijs', 'Korting', 'Bedrag'], true),
        ],
        extra: { keepTogether: true },
      }, {
        height: qrSide + 110,
        elements: [
          e.line([380, 8, 300, 0], 1, { style: { color: RULE } }),
          ...total(14, 'Subtotaal', '@net'),
          ...total(36, 'Btw {$vatRate}%', '@vat'),
          e.line([380, 62, 300, 0], 1, { style: { color: ACCENT_DARK } }),
          ...total(68, 'Totaal te betalen', '@amountDue', true),
          e.text([380, 92, 300, 18], 'waarvan korting ' + euro('SUM(qty * unitPrice) - @net'), {
            style: { fontSize: 9, italic: true, color: GOOD, halign: 'right' },
          }),
          e.barcode([0, 14, qrSide, qrSide], PAYMENT_QR, 'qr', { module: 3 }),
          e.text([qrSide + 10, 20, 240, 60], 'Scan met uw bank-app om direct te betalen', { style: { fontSize: 9, color: MUTED, lineHeight: 1.35 } }),
          e.text([0, qrSide + 24, 680, 40],
            `Wij verzoeken u het totaalbedrag vóór {formatDate(${INVOICE('dueDate')}, 'dd-MM-yyyy')} ({$paymentDays} dagen) over te maken op IBAN NL12 ABCD 0123 4567 89 t.n.v. ${COMPANY.name}, onder vermelding van factuurnummer {invoiceNo}.`,
            { style: { fontSize: 10, color: '#374151', lineHeight: 1.4 } }),
          e.text([0, qrSide + 70, 680, 20], '{$note}', { style: { fontSize: 11, italic: true, color: ACCENT_DARK } }),
        ],
        extra: { pageBreakAfter: true },
      }),
      band('band-detail', 'detail', 22, [
        // A rule above each line rather than a stripe behind it: a line that grows keeps its look.
        e.line([0, 0, 680, 0], 0.5, { style: { color: RULE } }),
        ...lineCells,
      ], { dataset: 'invoiceLines' }),
      band('band-page-footer', 'page-footer', 30, [
        e.line([0, 4, 680, 0], 0.5, { style: { color: RULE } }),
        e.text([0, 10, 520, 16], COMPANY.registration, { style: 'st-small' }),
        e.text([520, 10, 160, 16], 'Pagina {PAGENUM} van {PAGECOUNT}', { style: { fontSize: 9, color: MUTED, halign: 'right' } }),
      ]),
      hiddenBand('band-report-footer', 'report-footer', 40),
    ],
  });
}
