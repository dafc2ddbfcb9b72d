import { expect, test } from 'vitest';
import type { ChartProps, ReportElement } from '../../model/types';
import { band, dataset, groupBands, testDocument } from '../layout/testDocument';
import { renderReport } from './renderReport';
import type { Op } from './types';

const NOW = Date.UTC(2025, 0, 15);

function chart(props: Partial<ChartProps> = {}): ReportElement {
  return {
    id: `chart-${Math.random()}`, kind: 'chart', x: 0, y: 0, w: 300, h: 150, visible: true, locked: false,
    props: { chartType: 'bar', category: 'month', series: [{ value: 'amount', aggregate: 'sum' }], legend: 'none', valueLabels: true, ...props },
  } as ReportElement;
}

const rows = [
  { region: 'N', month: 'Jan', amount: 1 }, { region: 'N', month: 'Feb', amount: 2 },
  { region: 'S', month: 'Jan', amount: 30 }, { region: 'S', month: 'Jan', amount: 40 },
];
const targets = [{ id: 'other', name: 'targets', kind: 'manual' as const, fields: [], rows: [{ month: 'Mar', amount: 500 }] }];

// The value labels of every chart, page by page, chart by chart (a chart's ops start at its frame).
function valueLabels(ops: Op[]): string[] {
  return ops.filter((op) => op.op === 'text' && /^\d+(\.\d)?$/.test(op.text) && op.halign === 'center').map((op) => (op as { text: string }).text);
}

test('a chart sees its group\'s rows in a group footer, its row in the detail, every row in the report footer', () => {
  const [header, footer] = groupBands(1, 'region', 20);
  footer.height = 160;
  footer.elements = [chart()];
  const doc = testDocument([
    header, footer,
    band('detail', 160, { elements: [chart()] }),
    band('report-footer', 160, { elements: [chart(), chart({ dataset: 'other' })] }),
  ], [dataset(rows), ...targets], {}, 5000);
  const result = renderReport(doc, { now: NOW, chartTexts: { noData: 'Geen gegevens' } });
  if (!result.ok) throw new Error(result.error.message);
  const ops = result.value.pages.pages.flatMap((page) => page.ops);
  // Bars of N: details 1 and 2, footer 1 and 2 (their axes step by tenths); of S: details 30 and 40, footer 70; all: 71 and 2; targets: 500.
  expect(valueLabels(ops)).toEqual(['1.0', '2.0', '1.0', '2.0', '30', '40', '70', '71', '2', '500']);
});

test('the texts charts write come from the render options, English when absent', () => {
  const doc = testDocument([band('report-header', 160, { elements: [chart()] })], [dataset([])]);
  const words = (options: object) => {
    const result = renderReport(doc, { now: NOW, ...options });
    return result.ok ? result.value.pages.pages[0].ops.flatMap((op) => (op.op === 'text' ? [op.text] : [])) : [];
  };
  expect(words({})).toEqual(['No data']);
  expect(words({ chartTexts: { noData: 'Pas de données' } })).toEqual(['Pas de données']);
});
