// The expression dialog end to end in the shell's window: opened from a rule (button), a text template
// (Ctrl+E) and a formula, with the live result on the example row and its type, an error value with its
// explanation, a function inserted from the catalogue, OK writing through the field's own command and
// Escape leaving everything as it was.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { newDocument, type ReportDocument, type ReportElement } from '../../frontend/model';
import { openReportInDesigner, type OpenReport } from './support/openReport';

function dialogReport(): ReportDocument {
  const doc = structuredClone(newDocument('Expressions', '2026-01-15T10:00:00Z'));
  doc.datasets.push({
    id: 'orders', name: 'Orders', kind: 'manual', fields: [{ id: 'qty', type: 'number' }, { id: 'price', type: 'number' }],
    rows: [{ qty: 3, price: 2 }, { qty: 12, price: 9 }],
  });
  doc.expressions.push({ id: 'fx-1', name: 'lineTotal', src: 'qty * price' });
  const detail = doc.bands.find((band) => band.type === 'detail')!;
  detail.elements.push({
    id: 'text-a', name: 'Alpha', kind: 'text', x: 0, y: 8, w: 80, h: 20, visible: true, locked: false,
    props: { text: 'Qty {qty}', wrap: false, canGrow: false }, conditions: [{ when: 'qty > 10', style: { bold: true } }],
  } as ReportElement);
  return doc;
}

let opened: OpenReport;
let page: Page;

beforeAll(async () => {
  opened = await openReportInDesigner(dialogReport(), { file: 'expressions.cvn', locale: 'en-GB', viewport: { width: 1280, height: 1000 } });
  page = opened.page;
  await page.getByRole('tab', { name: 'Structure' }).click();
  await page.getByTestId('tree-element-text-a').click();
});

afterAll(async () => {
  expect(opened?.errors).toEqual([]);
  expect(await opened?.close()).toBe(0);
});

const inspector = () => page.getByTestId('rail-right');
const dialog = () => page.getByTestId('expr-dialog');
const source = () => dialog().locator('textarea.xd-source');
const result = () => dialog().getByTestId('expr-result');

describe('expression dialog', () => {
  test('from a rule: the live result with its type, an error value explained, Escape keeps the rule, OK writes it', async () => {
    await inspector().getByTestId('rules-when-0').getByTestId('expr-open').click();
    await expect.poll(() => dialog().locator('.dp-dialog-title').textContent()).toBe('Edit condition');
    await expect.poll(() => source().inputValue()).toBe('qty > 10');
    await expect.poll(() => result().textContent()).toBe('Result: False — Yes/no');
    await source().fill('qty * price');
    await expect.poll(() => result().textContent()).toBe('Result: 6 — Number');
    await source().fill('qty / 0');
    await expect.poll(() => result().textContent()).toBe('Result: #DIV/0! — Division by zero');
    await expect.poll(() => dialog().getByTestId('expr-status').textContent()).toBe('Syntax valid');
    await source().fill('qty >');
    await expect.poll(() => dialog().getByTestId('expr-status').textContent()).toMatch(/^Error: /);
    await source().press('Escape');
    await dialog().waitFor({ state: 'detached' });
    expect(await inspector().getByTestId('rules-when-0').locator('input').inputValue()).toBe('qty > 10');

    await inspector().getByTestId('rules-when-0').getByTestId('expr-open').click();
    await source().fill('qty > 2');
    await dialog().getByTestId('expr-apply').click();
    await dialog().waitFor({ state: 'detached' });
    await expect.poll(() => inspector().getByTestId('rules-status-0').textContent()).toBe('True on example row 1');
    await page.getByTestId('toolbar-history').click();
    expect(await page.getByRole('menu').getByRole('menuitem').first().textContent()).toBe('Change style');
    await page.keyboard.press('Escape');
  });

  test('from a text template by Ctrl+E: the catalogue inserts a function, the template check and its result', async () => {
    const field = inspector().getByTestId('inspector-prop-text').locator('textarea');
    expect(await inspector().getByTestId('inspector-prop-text').getByTestId('expr-open').getAttribute('title')).toBe('Open expression editor (Ctrl+E) · Contains an expression');
    await field.focus();
    await field.press('Control+e');
    await expect.poll(() => dialog().locator('.dp-dialog-title').textContent()).toBe('Edit expression');
    await expect.poll(() => result().textContent()).toBe('Result: Qty 3 — Text');
    await dialog().getByRole('searchbox').fill('upper');
    const entry = dialog().locator('.xd-item', { hasText: 'upper(s)' });
    expect(await entry.textContent()).toBe('upper(s)Text in capitals');
    await source().fill('Name ');
    await source().press('End');
    await entry.dblclick();
    await expect.poll(() => source().inputValue()).toBe('Name {upper()}');
    await source().fill('Open {qty');
    await expect.poll(() => dialog().getByTestId('expr-status').textContent()).toBe("Unclosed '{'");
    await expect.poll(() => result().textContent()).toBe('Result: #SYNTAX? — Syntax error');
    await source().fill('Total {qty * price}');
    await dialog().getByTestId('expr-apply').click();
    await expect.poll(() => field.inputValue()).toBe('Total {qty * price}');
    await expect.poll(() => inspector().getByTestId('inspector-prop-text-status').textContent()).toBe('Syntax valid');
  });

  test('from a formula: the result on the example row, and OK fills the formula dialog', async () => {
    await page.getByRole('tab', { name: 'Data' }).click();
    await page.getByTestId('formula-item').getByRole('button', { name: 'Edit formula' }).click();
    const formula = page.getByTestId('formula-dialog');
    await formula.getByTestId('expr-open').click();
    await expect.poll(() => dialog().locator('.dp-dialog-title').textContent()).toBe('Edit formula');
    await expect.poll(() => result().textContent()).toBe('Result: 6 — Number');
    await source().fill('qty * price + 1');
    await dialog().getByTestId('expr-apply').click();
    await dialog().waitFor({ state: 'detached' });
    await expect.poll(() => formula.locator('textarea').inputValue()).toBe('qty * price + 1');
    await formula.getByTestId('formula-save').click();
    await formula.waitFor({ state: 'detached' });
  });
});
