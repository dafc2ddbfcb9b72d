// "Verkoopanalyse": targets against results per sales person, grouped by quarter and region on a
// landscape page, with key figures up front, subtotals on both levels, a running total per region,
// results marked against thresholds the user can set and a chart of each quarter's revenue by region.
// Marked confidential by a watermark.

import type { ReportDocument, Style, StyleRef } from '../../model/types';
import { ACCENT, ACCENT_DARK, BAD, COMPANY, GOOD, HOUSE_STYLES, MUTED, RULE, ZEBRA } from './company';
import { band, elementMaker, euro, groupBands, manualDataset, page, report, type ElementOptions } from './elements';

const REPS: [string, string, number][] = [
  ['Noord', 'Sanne de Vries', 62000], ['Noord', 'Jeroen Bakker', 54000],
  ['Oost', 'Fatima El Amrani', 71000], ['Oost', 'Thomas Visser', 58000],
  ['Zuid', 'Lotte Jansen', 83000], ['Zuid', 'Bram Smeets', 66000],
  ['West', 'Daan Mulder', 94000], ['West', 'Eva de Boer', 77000],
];
// Result against target per sales person (rows) and quarter (columns).
const ACHIEVED = [
  [0.94, 1.03, 1.12, 1.08], [0.81, 0.88, 0.97, 1.02], [1.06, 1.14, 1.21, 1.1], [0.92, 0.86, 0.95, 1.01],
  [1.01, 0.98, 1.07, 1.16], [1.12, 1.18, 0.93, 1.04], [0.97, 1.05, 1.02, 1.13], [0.84, 0.91, 1.09, 0.99],
];
const NEW_CUSTOMERS = [[3, 5, 6, 4], [1, 2, 3, 4], [6, 7, 9, 5], [2, 1, 3, 3], [4, 4, 6, 8], [5, 7, 2, 4], [7, 6, 5, 9], [2, 3, 6, 4]];
const QUARTERS = ['Q1', 'Q2', 'Q3', 'Q4'];

function resultRows(): (string | number)[][] {
  return QUARTERS.flatMap((quarter, q) => REPS.map(([region, rep, base], r) => {
    const target = base + q * 4000; // targets rise through the year
    return [quarter, region, rep, target, Math.round((target * ACHIEVED[r]![q]!) / 10) * 10, NEW_CUSTOMERS[r]![q]!];
  }));
}

const PERCENT = (actual: string, target: string) => `{formatNumber(${actual} / ${target} * 100, 1, 'report')}%`;

export function salesAnalysis(): ReportDocument {
  const e = elementMaker();
  // Columns: sales person, target, actual, difference, achievement, new customers, running total.
  const X: [number, number][] = [[0, 220], [230, 120], [360, 120], [490, 120], [620, 100], [730, 100], [840, 190]];
  const row = (y: number, h: number, texts: (string | null)[], style: StyleRef, first: StyleRef = style) =>
    texts.flatMap((text, i) => (text === null ? [] : [e.text([X[i]![0], y, X[i]![1], h], text, { style: i === 0 ? first : style })]));
  const totals = (scope: string): (string | null)[] => [
    scope, euro('SUM(target)'), euro('SUM(actual)'), euro('SUM(actual) - SUM(target)'), PERCENT('SUM(actual)', 'SUM(target)'), '{SUM(newCustomers)}', null,
  ];
  const totalStyle = (size: number): Style => ({ fontSize: size, bold: true, halign: 'right', valign: 'middle', padding: 4 });
  const card = (i: number, caption: string, value: string, options: ElementOptions = {}) => {
    const x = i * 262;
    return [
      e.shape([x, 8, 244, 76], { fill: '#f4f6fb', stroke: '#dfe5f3', strokeWidth: 1, radius: 8 }),
      e.text([x + 14, 18, 216, 16], caption, { style: { fontSize: 10, color: MUTED } }),
      e.text([x + 14, 40, 216, 32], value, { style: { fontSize: 22, bold: true, color: ACCENT_DARK }, ...options }),
    ];
  };

  return report({
    name: 'Verkoopanalyse',
    description: 'Doel en resultaat per verkoper, per kwartaal en regio, met kerncijfers, subtotalen, markering van de realisatie en een grafiek per kwartaal.',
    page: { ...page('a4', 'landscape', 12), watermark: { text: 'VERTROUWELIJK', fontSize: 110, color: '#b91c1c', opacity: 0.06, rotation: -30, placement: 'behind' } },
    parameters: [
      { id: 'p-year', name: 'year', label: 'Jaar', type: 'number', defaultValue: 2025, required: true },
      { id: 'p-poor', name: 'poorPct', label: 'Rood onder (%)', type: 'number', defaultValue: 90, required: false },
      { id: 'p-good', name: 'goodPct', label: 'Groen vanaf (%)', type: 'number', defaultValue: 110, required: false },
    ],
    datasets: [manualDataset('results', 'Resultaten', [
      ['quarter', 'string', 'Kwartaal'], ['region', 'string', 'Regio'], ['rep', 'string', 'Verkoper'],
      ['target', 'number', 'Doel'], ['actual', 'number', 'Gerealiseerd'], ['newCustomers', 'number', 'Nieuwe klanten'],
    ], resultRows())],
    expressions: [{ id: 'fx-achievement', name: 'achievement', src: 'actual / target * 100' }],
    styles: HOUSE_STYLES,
    bands: [
      band('band-page-header', 'page-header', 44, [
        e.text([0, 0, 600, 28], 'Verkoopanalyse {$year}', { style: 'st-heading' }),
        e.text([630, 8, 400, 18], `${COMPANY.name} · afdeling Verkoop`, { style: { fontSize: 10, color: MUTED, halign: 'right' } }),
        e.line([0, 36, 1030, 0], 1.5, { style: { color: ACCENT } }),
      ]),
      band('band-report-header', 'report-header', 100, [
        ...card(0, 'Omzet {$year}', euro('SUM(actual)')),
        ...card(1, 'Doel {$year}', euro('SUM(target)')),
        ...card(2, 'Realisatie', PERCENT('SUM(actual)', 'SUM(target)'), {
          conditions: [{ when: 'SUM(actual) >= SUM(target)', style: { color: GOOD } }, { when: 'true', style: { color: BAD } }],
        }),
        ...card(3, 'Nieuwe klanten', '{SUM(newCustomers)}'),
      ]),
      ...groupBands('pair-quarter', 1, 'quarter', {
        height: 62,
        elements: [
          e.text([0, 6, 400, 24], 'Kwartaal {quarter} · {$year}', { style: { fontSize: 15, bold: true, color: ACCENT_DARK } }),
          e.shape([0, 34, 1030, 26], { fill: '#e8edf9' }),
          ...row(34, 26, ['Verkoper', 'Doel', 'Gerealiseerd', 'Verschil', 'Realisatie', 'Nieuwe klanten', 'Cumulatief regio'], 'st-caption-num', 'st-caption'),
        ],
        extra: { keepTogether: true },
      }, {
        height: 236,
        elements: [
          e.line([0, 4, 1030, 0], 1.5, { style: { color: ACCENT_DARK } }),
          ...row(10, 26, totals('Totaal {quarter}'), totalStyle(12), { ...totalStyle(12), halign: 'left' }),
          // The quarter's rows only: one chart per quarter, regions side by side.
          e.chart([0, 46, 700, 180], {
            chartType: 'bar', category: 'region', title: 'Omzet per regio · {quarter}', legend: 'right', yTitle: 'Euro', decimals: 0,
            series: [
              { value: 'target', aggregate: 'sum', label: 'Doel', color: RULE },
              { value: 'actual', aggregate: 'sum', label: 'Gerealiseerd', color: ACCENT },
            ],
          }, { style: { fontSize: 10, color: MUTED } }),
        ],
      }),
      ...groupBands('pair-region', 2, 'region', {
        height: 28,
        elements: [e.text([0, 6, 400, 20], 'Regio {region}', { style: { fontSize: 11, bold: true, color: ACCENT } })],
        extra: { keepTogether: true },
      }, {
        height: 30,
        elements: [
          e.line([230, 2, 800, 0], 0.5, { style: { color: RULE } }),
          ...row(4, 22, totals('Subtotaal {region}'), totalStyle(10), { fontSize: 10, italic: true, color: MUTED, valign: 'middle', padding: 4 }),
        ],
      }),
      band('band-detail', 'detail', 22, [
        e.shape([0, 0, 1030, 22], {}, { conditions: [{ when: 'RCOUNT() % 2 = 0', style: { background: ZEBRA } }] }),
        ...row(0, 22, ['{rep}', euro('target'), euro('actual'), null, null, '{newCustomers}', euro('RSUM(actual)')], 'st-cell-num', 'st-cell'),
        e.text([X[3]![0], 0, X[3]![1], 22], euro('actual - target'), { style: 'st-cell-num', conditions: [{ when: 'actual < target', style: { color: BAD } }] }),
        e.text([X[4]![0], 0, X[4]![1], 22], "{formatNumber(@achievement, 1, 'report')}%", {
          style: 'st-cell-num',
          conditions: [
            { when: '@achievement < $poorPct', style: { bold: true, color: BAD } },
            { when: '@achievement >= $goodPct', style: { bold: true, color: GOOD } },
          ],
        }),
      ], { dataset: 'results' }),
      band('band-report-footer', 'report-footer', 76, [
        e.shape([0, 12, 1030, 30], { fill: ACCENT_DARK }),
        ...row(14, 26, totals('Jaartotaal {$year}'), { ...totalStyle(12), color: '#ffffff' }, { ...totalStyle(12), halign: 'left', color: '#ffffff' }),
        e.text([0, 50, 1030, 18], 'Realisatie onder {$poorPct}% staat in rood, vanaf {$goodPct}% in groen. Cumulatief regio telt per kwartaal op binnen de regio.', { style: 'st-small' }),
      ]),
      band('band-page-footer', 'page-footer', 26, [
        e.line([0, 4, 1030, 0], 0.5, { style: { color: RULE } }),
        e.text([0, 8, 600, 16], 'Vertrouwelijk · alleen voor intern gebruik', { style: 'st-small' }),
        e.text([830, 8, 200, 16], 'Pagina {PAGENUM} van {PAGECOUNT}', { style: { fontSize: 9, color: MUTED, halign: 'right' } }),
      ]),
    ],
  });
}
