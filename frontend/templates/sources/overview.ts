// "Verkoopoverzicht": monthly sales per region with subtotals, a running total and a grand total,
// months above or below target marked. Kept as a version-1 document whose logo travels as a separate
// image file, so opening it runs every migration step and puts the logo's bytes in place.

import type { ReportDocument, Style, StyleRef } from '../../model/types';
import { ACCENT, ACCENT_DARK, BAD, COMPANY, GOOD, HOUSE_STYLES, MUTED, RULE, ZEBRA } from './company';
import { band, elementMaker, euro, groupBands, hiddenBand, manualDataset, page, report } from './elements';
import { logoPicture, pngAsset } from './images';

export const OVERVIEW_LOGO_ID = 'a-logo';

const REGIONS: [string, number[]][] = [
  ['Noord', [18250, 21400, 19800, 23650, 26100, 24300, 17950, 22800]],
  ['Oost', [24100, 22750, 27300, 29850, 31200, 28400, 21650, 30150]],
  ['Zuid', [31500, 29800, 33250, 35900, 38400, 36100, 27700, 34850]],
  ['West', [42300, 39650, 44800, 47250, 49900, 46300, 36450, 45700]],
];

function salesRows(): (string | number)[][] {
  return REGIONS.flatMap(([region, revenues]) => revenues.map((revenue, month) =>
    [region, `2025-0${month + 1}-01`, Math.round(revenue / 61), revenue]));
}

export function overview(): ReportDocument {
  const e = elementMaker();
  const logo = logoPicture();
  // The three figure columns: orders, revenue and the running total.
  const figures = (y: number, h: number, texts: [string, string, string], style: StyleRef) => [
    e.text([260, y, 110, h], texts[0], { style }),
    e.text([380, y, 150, h], texts[1], { style }),
    e.text([540, y, 140, h], texts[2], { style }),
  ];
  const totalStyle: Style = { fontSize: 10, bold: true, halign: 'right', valign: 'middle', padding: 4 };
  return report({
    name: 'Verkoopoverzicht',
    description: 'Omzet per regio en maand met subtotalen, lopend totaal en markering ten opzichte van het maanddoel.',
    page: page('a4', 'portrait', 15),
    parameters: [
      { id: 'p-year', name: 'year', label: 'Jaar', type: 'number', defaultValue: 2025, required: true },
      { id: 'p-target', name: 'target', label: 'Maanddoel per regio (€)', type: 'number', defaultValue: 25000, required: false },
    ],
    datasets: [manualDataset('sales', 'Omzet per maand', [
      ['region', 'string', 'Regio'], ['month', 'date', 'Maand'], ['orders', 'number', 'Orders'], ['revenue', 'number', 'Omzet'],
    ], salesRows())],
    styles: HOUSE_STYLES,
    assets: [pngAsset(OVERVIEW_LOGO_ID, 'noordkade-logo.png', logo, false)],
    bands: [
      band('band-report-header', 'report-header', 110, [
        e.image([0, 0, 64, 64], OVERVIEW_LOGO_ID),
        e.text([76, 4, 440, 30], 'Verkoopoverzicht {$year}', { style: 'st-heading' }),
        e.text([76, 36, 440, 18], `${COMPANY.name} · omzet per regio en maand`, { style: { fontSize: 11, color: MUTED } }),
        e.text([440, 4, 240, 16], 'Maanddoel per regio', { style: { fontSize: 9, color: MUTED, halign: 'right' } }),
        e.text([440, 20, 240, 20], euro('$target'), { style: { fontSize: 14, bold: true, halign: 'right', color: ACCENT } }),
        e.shape([0, 84, 680, 24], { fill: '#e8edf9' }),
        e.text([0, 84, 250, 24], 'Maand', { style: 'st-caption' }),
        ...figures(84, 24, ['Orders', 'Omzet', 'Lopend totaal regio'], 'st-caption-num'),
      ]),
      hiddenBand('band-page-header', 'page-header'),
      ...groupBands('pair-region', 1, 'region', {
        height: 34,
        elements: [
          e.text([0, 8, 400, 22], 'Regio {region}', { style: { fontSize: 13, bold: true, color: ACCENT_DARK } }),
          e.line([0, 32, 680, 0], 1, { style: { color: ACCENT } }),
        ],
        extra: { keepTogether: true },
      }, {
        height: 40,
        elements: [
          e.line([260, 2, 420, 0], 0.5, { style: { color: RULE } }),
          e.text([0, 6, 250, 22], 'Totaal {region} · gemiddeld ' + euro('AVG(revenue)') + ' per maand', { style: { fontSize: 10, italic: true, color: MUTED, valign: 'middle' } }),
          ...figures(6, 22, ['{SUM(orders)}', euro('SUM(revenue)'), '{COUNT()} maanden'], totalStyle),
        ],
      }),
      band('band-detail', 'detail', 20, [
        e.shape([0, 0, 680, 20], {}, { conditions: [{ when: 'RCOUNT() % 2 = 0', style: { background: ZEBRA } }] }),
        e.text([0, 0, 250, 20], "{formatDate(month, 'MM-yyyy')}", { style: 'st-cell' }),
        e.text([260, 0, 110, 20], '{orders}', { style: 'st-cell-num' }),
        e.text([380, 0, 150, 20], euro('revenue'), {
          style: 'st-cell-num',
          conditions: [
            { when: 'revenue >= $target * 1.2', style: { bold: true, color: GOOD } },
            { when: 'revenue < $target', style: { color: BAD } },
          ],
        }),
        e.text([540, 0, 140, 20], euro('RSUM(revenue)'), { style: 'st-cell-num' }),
      ], { dataset: 'sales' }),
      band('band-page-footer', 'page-footer', 28, [
        e.line([0, 4, 680, 0], 0.5, { style: { color: RULE } }),
        e.text([0, 10, 400, 16], 'Verkoopoverzicht {$year} · ' + COMPANY.name, { style: 'st-small' }),
        e.text([480, 10, 200, 16], 'Pagina {PAGENUM} van {PAGECOUNT}', { style: { fontSize: 9, color: MUTED, halign: 'right' } }),
      ]),
      band('band-report-footer', 'report-footer', 90, [
        e.line([0, 10, 680, 0], 1.5, { style: { color: ACCENT_DARK } }),
        e.text([0, 18, 250, 24], 'Totaal alle regio’s', { style: { fontSize: 12, bold: true, valign: 'middle' } }),
        e.text([260, 18, 110, 24], '{SUM(orders)}', { style: { fontSize: 12, bold: true, halign: 'right', valign: 'middle', padding: 4 } }),
        e.text([380, 18, 150, 24], euro('SUM(revenue)'), { style: { fontSize: 12, bold: true, halign: 'right', valign: 'middle', padding: 4 } }),
        e.text([0, 50, 680, 32],
          '{COUNT()} maandcijfers · {COUNT(if(revenue < $target, 1, null))} onder het maanddoel · beste maand ' + euro('MAX(revenue)'),
          { style: 'st-small' }),
      ]),
    ],
  });
}
