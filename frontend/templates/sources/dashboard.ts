// "Dashboard": the first half year's sales on one landscape page: four key figures, then revenue and costs
// by region as bars, revenue and costs per month as lines with markers, each product's share of revenue as
// a pie and the margin per month as an area. The rows are built in: six months, four regions, three products.

import type { ReportDocument } from '../../model/types';
import { ACCENT, ACCENT_DARK, COMPANY, HOUSE_STYLES, MUTED } from './company';
import { band, elementMaker, euro, hiddenBand, manualDataset, page, report } from './elements';

const MONTHS = ['jan', 'feb', 'mrt', 'apr', 'mei', 'jun'];
// Region, its monthly revenue at full strength.
const REGIONS: [string, number][] = [['Noord', 41000], ['Oost', 52000], ['Zuid', 63000], ['West', 58000]];
// Product, its share of a region's revenue, the part of its revenue that is cost.
const PRODUCTS: [string, number, number][] = [['Fietsen', 0.55, 0.68], ['Onderdelen', 0.3, 0.52], ['Onderhoud', 0.15, 0.35]];
// Spring lifts the sales of bicycles month by month.
const SEASON = [0.78, 0.82, 0.95, 1.08, 1.17, 1.21];
const COST = '#e8a33d';

function salesRows(): (string | number)[][] {
  return MONTHS.flatMap((month, m) => REGIONS.flatMap(([region, base]) => PRODUCTS.map(([product, share, costPart]) => {
    const revenue = Math.round((base * share * SEASON[m]!) / 10) * 10;
    return [month, region, product, revenue, Math.round((revenue * costPart) / 10) * 10];
  })));
}

export function dashboard(): ReportDocument {
  const e = elementMaker();
  const chartStyle = { fontSize: 10, color: MUTED };
  const card = (i: number, caption: string, value: string) => {
    const x = i * 262;
    return [
      e.shape([x, 0, 244, 76], { fill: '#f4f6fb', stroke: '#dfe5f3', strokeWidth: 1, radius: 8 }),
      e.text([x + 14, 10, 216, 16], caption, { style: { fontSize: 10, color: MUTED } }),
      e.text([x + 14, 32, 216, 32], value, { style: { fontSize: 22, bold: true, color: ACCENT_DARK } }),
    ];
  };
  const revenue = { value: 'revenue', aggregate: 'sum', label: 'Omzet', color: ACCENT } as const;
  const costs = { value: 'costs', aggregate: 'sum', label: 'Kosten', color: COST } as const;

  return report({
    name: 'Dashboard',
    description: 'De verkoop van het eerste halfjaar op één pagina: kerncijfers, omzet per regio, het verloop per maand, het aandeel per product en de marge.',
    page: page('a4', 'landscape', 12),
    datasets: [manualDataset('sales', 'Verkopen', [
      ['month', 'string', 'Maand'], ['region', 'string', 'Regio'], ['product', 'string', 'Product'],
      ['revenue', 'number', 'Omzet'], ['costs', 'number', 'Kosten'],
    ], salesRows())],
    styles: HOUSE_STYLES,
    bands: [
      band('band-page-header', 'page-header', 44, [
        e.text([0, 0, 600, 28], 'Dashboard verkoop · eerste halfjaar', { style: 'st-heading' }),
        e.text([630, 8, 400, 18], COMPANY.name, { style: { fontSize: 10, color: MUTED, halign: 'right' } }),
        e.line([0, 36, 1030, 0], 1.5, { style: { color: ACCENT } }),
      ]),
      band('band-report-header', 'report-header', 630, [
        ...card(0, 'Omzet', euro('SUM(revenue)')),
        ...card(1, 'Kosten', euro('SUM(costs)')),
        ...card(2, 'Marge', euro('SUM(revenue) - SUM(costs)')),
        ...card(3, 'Margepercentage', "{formatNumber((SUM(revenue) - SUM(costs)) / SUM(revenue) * 100, 1, 'report')}%"),
        e.chart([0, 96, 505, 262], {
          chartType: 'bar', category: 'region', series: [revenue, costs], title: 'Omzet en kosten per regio',
          sort: 'value', legend: 'bottom', decimals: 0,
        }, { style: chartStyle }),
        e.chart([525, 96, 505, 262], {
          chartType: 'line', category: 'month', series: [revenue, costs], markers: true, title: 'Verloop per maand',
          legend: 'bottom', decimals: 0,
        }, { style: chartStyle }),
        e.chart([0, 372, 505, 258], {
          chartType: 'pie', category: 'product', series: [{ value: 'revenue', aggregate: 'sum', label: 'Omzet' }],
          title: 'Aandeel in de omzet per product', legend: 'right', valueLabels: true, decimals: 0,
        }, { style: chartStyle }),
        e.chart([525, 372, 505, 258], {
          chartType: 'area', category: 'month', series: [{ value: 'revenue - costs', aggregate: 'sum', label: 'Marge', color: ACCENT_DARK }],
          title: 'Marge per maand', legend: 'none', gridlines: true, decimals: 0,
        }, { style: chartStyle }),
      ]),
      // The rows feed the charts and key figures; the page shows no table of them.
      band('band-detail', 'detail', 22, [], { visible: false, dataset: 'sales' }),
      hiddenBand('band-report-footer', 'report-footer', 40),
      hiddenBand('band-page-footer', 'page-footer', 26),
    ],
  });
}
