// A chart end to end in the shell's window: added from the toolbox into a grouped report's low group
// footer, it starts over the dataset's first text and number fields and the footer grows to hold it; the
// category and a second series are bound through the inspector (typed, and through the expression dialog),
// each edit one undo step, and the canvas draws what the props say. The tree names the chart and hints at
// its category.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { newDocument, type ReportDocument } from '../../frontend/model';
import { openReportInDesigner, type OpenReport } from './support/openReport';

function groupedReport(): ReportDocument {
  const doc = structuredClone(newDocument('Charts', '2026-12-18T10:00:00Z'));
  doc.page = { ...doc.page, unit: 'px', margins: { top: 20, right: 20, bottom: 20, left: 20 } };
  doc.datasets.push({
    id: 'sales', name: 'Sales', kind: 'manual',
    fields: [{ id: 'region', type: 'string' }, { id: 'product', type: 'string' }, { id: 'amount', type: 'number' }, { id: 'qty', type: 'number' }],
    rows: [
      { region: 'North', product: 'Bikes', amount: 500, qty: 2 }, { region: 'North', product: 'Parts', amount: 120, qty: 8 },
      { region: 'South', product: 'Bikes', amount: 900, qty: 3 }, { region: 'South', product: 'Service', amount: 80, qty: 1 },
    ],
  });
  const group = { level: 1, by: 'region', pairId: 'pair-region' };
  const band = (id: string, type: 'group-header' | 'group-footer', height: number) =>
    ({ id, type, height, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, group: { ...group }, elements: [] });
  const detail = doc.bands.findIndex((b) => b.type === 'detail');
  doc.bands.splice(detail, 1, band('gh', 'group-header', 30), doc.bands[detail]!, band('gf', 'group-footer', 40));
  return doc;
}

let opened: OpenReport;
let page: Page;

beforeAll(async () => {
  opened = await openReportInDesigner(groupedReport(), { file: 'charts.cvn', locale: 'en-GB', viewport: { width: 1400, height: 1000 } });
  page = opened.page;
});

afterAll(async () => {
  expect(opened?.errors).toEqual([]);
  expect(await opened?.close()).toBe(0);
});

const inspector = () => page.getByTestId('rail-right');
const drawingText = (id: string) => page.locator(`[data-drawing="${id}"]`).textContent();
const undoTitle = () => page.getByTestId('toolbar-undo').getAttribute('title');

test('a chart added to a group footer is bound to a category and two series and drawn on the canvas', async () => {
  await page.getByRole('tab', { name: 'Structure' }).click();
  await page.getByTestId('tree-band-gf').click();
  await page.getByRole('tab', { name: 'Toolbox' }).click();
  await page.getByTestId('toolbox-chart').click();
  const hit = page.locator('[data-band-id="gf"] .canvas-hit');
  await expect.poll(() => hit.count()).toBe(1);
  const id = (await hit.getAttribute('data-element-id'))!;
  // The 40 px footer grew to hold the chart.
  const [footer, chart] = [(await page.locator('[data-band-id="gf"]').boundingBox())!, (await hit.boundingBox())!];
  expect(chart.y + chart.height).toBeLessThanOrEqual(footer.y + footer.height + 1);

  // Over data, the chart starts with the first text field as its category and the sum of the first number field.
  const category = inspector().getByTestId('chart-category').locator('input');
  expect(await category.inputValue()).toBe('region');
  expect(await inspector().getByTestId('chart-series-value-0').locator('input').inputValue()).toBe('amount');
  await expect.poll(() => drawingText(id)).toContain('North');

  await category.fill('product');
  await category.blur();
  await expect.poll(() => drawingText(id)).toContain('Bikes');
  expect(await drawingText(id)).not.toContain('North');
  expect(await undoTitle()).toContain('Edit chart');

  // A second series: added with the first number field, then bound to qty through the expression dialog.
  await inspector().getByTestId('chart-series-add').click();
  const second = inspector().getByTestId('chart-series-value-1');
  await expect.poll(() => second.locator('input').inputValue()).toBe('amount');
  await second.getByTestId('expr-open').click();
  const dialog = page.getByTestId('expr-dialog');
  await dialog.locator('textarea.xd-source').fill('qty');
  await dialog.getByTestId('expr-apply').click();
  await dialog.waitFor({ state: 'detached' });
  await inspector().getByTestId('chart-series-aggregate-1').selectOption('max');
  await inspector().getByTestId('chart-series-label-1').fill('Most items');
  await inspector().getByTestId('chart-series-label-1').press('Enter');
  // The legend names both series: the first by its expression, the second by its label.
  await expect.poll(() => drawingText(id)).toContain('Most items');
  expect(await drawingText(id)).toContain('amount');
  expect(await page.locator(`[data-drawing="${id}"] > *`).count()).toBeGreaterThan(6);

  // The tree names the chart and hints at its category.
  await page.getByRole('tab', { name: 'Structure' }).click();
  expect(await page.getByTestId(`tree-element-${id}`).textContent()).toBe('Chart product');

  // Each edit is one step: undo takes the label back, then the aggregate, leaving the bound series.
  await page.getByTestId('canvas').focus();
  await page.keyboard.press('Control+z');
  await expect.poll(() => drawingText(id)).not.toContain('Most items');
  await page.keyboard.press('Control+z');
  await page.getByTestId('tree-element-' + id).click();
  expect(await inspector().getByTestId('chart-series-aggregate-1').inputValue()).toBe('sum');
  expect(await inspector().getByTestId('chart-series-value-1').locator('input').inputValue()).toBe('qty');
});

test('a pie offers neither orientation nor axis titles; bars offer both', async () => {
  const type = inspector().getByTestId('chart-type');
  const offered = async () => [await inspector().getByTestId('chart-orientation').count(), await inspector().getByTestId('chart-x-title').count()];
  expect(await offered()).toEqual([1, 1]);
  await type.selectOption('pie');
  await expect.poll(offered).toEqual([0, 0]);
  await type.selectOption('bar');
  await expect.poll(offered).toEqual([1, 1]);
});
