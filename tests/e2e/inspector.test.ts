// The inspector end to end, in the shell's window (embed mode) with a report named on the command line,
// reaching elements and bands through the structure tree: a typed colour name committed as hex and
// remembered among the recent colours, suggestions after "{" with a picked field closing its brace (and a
// "}" typed after it not doubled), Escape keeping a typed text, Ctrl+P from a field, the
// rules editor's statuses on the example row, geometry edits as one undo step each, a refused band
// height that shows its error and the document's value again, image uploads within and over the limit,
// and a batch lock of a multi-selection.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { newDocument, type ReportDocument, type ReportElement } from '../../frontend/model';
import { openReportInDesigner, type OpenReport } from './support/openReport';

const text = (id: string, name: string, x: number, extra: Partial<ReportElement> = {}): ReportElement =>
  ({ id, name, kind: 'text', x, y: 8, w: 80, h: 20, visible: true, locked: false, props: { text: name, wrap: false, canGrow: false }, ...extra }) as ReportElement;

/** Two order rows, a formula, and a detail band with a ruled text, a plain text and an image. */
function inspectorReport(): ReportDocument {
  const doc = structuredClone(newDocument('Inspector', '2026-01-15T10:00:00Z'));
  doc.datasets.push({
    id: 'orders', name: 'Orders', kind: 'manual', fields: [{ id: 'qty', type: 'number' }, { id: 'price', type: 'number' }],
    rows: [{ qty: 3, price: 2 }, { qty: 12, price: 9 }],
  });
  doc.expressions.push({ id: 'fx-1', name: 'lineTotal', src: 'qty * price' });
  const detail = doc.bands.find((band) => band.type === 'detail')!;
  detail.elements.push(
    text('text-a', 'Alpha', 0, { conditions: [{ when: 'qty > 10', style: { bold: true } }] }),
    text('text-b', 'Beta', 100),
    { id: 'image-1', kind: 'image', x: 200, y: 8, w: 40, h: 20, visible: true, locked: false, props: { assetId: 'placeholder', fit: 'contain' } },
  );
  doc.assets.push({ id: 'placeholder', mime: 'image/png', name: 'placeholder' });
  return doc;
}

let opened: OpenReport;
let page: Page;
const doc = inspectorReport();
const detail = doc.bands.find((band) => band.type === 'detail')!;

beforeAll(async () => {
  opened = await openReportInDesigner(doc, { file: 'inspector.cvn', locale: 'en-GB', viewport: { width: 1280, height: 1000 } });
  page = opened.page;
  await page.getByRole('tab', { name: 'Structure' }).click();
});

afterAll(async () => {
  expect(opened?.errors).toEqual([]);
  expect(await opened?.close()).toBe(0);
});

const inspector = () => page.getByTestId('rail-right');
const selectRow = async (id: string) => {
  await page.locator(`[data-testid="tree-band-${id}"], [data-testid="tree-element-${id}"]`).click();
};
/** The labels of the undo steps, newest first, as the toolbar's history lists them. */
const undoSteps = async () => {
  const history = page.getByTestId('toolbar-history');
  if (await history.isDisabled()) return [];
  await history.click();
  // Read and close only once the list shows: an Escape that reaches the page would clear the selection.
  const menu = page.getByRole('menu');
  await menu.waitFor();
  const labels = await menu.getByRole('menuitem').allTextContents();
  await page.keyboard.press('Escape');
  await menu.waitFor({ state: 'detached' });
  return labels;
};

describe('inspector', () => {
  test('nothing selected shows the document; a band row shows the band and a refused height shows the document value again', async () => {
    await expect.poll(() => inspector().getByTestId('inspector-document').isVisible()).toBe(true);
    await selectRow(detail.id);
    const height = inspector().getByTestId('inspector-band-height');
    await expect.poll(() => height.inputValue()).toBe('21.17');
    // Both elements reach 28 px; 1 mm is less than that.
    await height.fill('1');
    await height.press('Enter');
    await page.getByTestId('toast').filter({ hasText: 'Band height too small for the content of the band' }).waitFor();
    await expect.poll(() => height.inputValue()).toBe('21.17');
    await height.fill('30');
    await height.press('Escape');
    await expect.poll(() => height.inputValue()).toBe('21.17');
  });

  test('a typed x and arrow steps on y are one undo step each', async () => {
    await selectRow('text-b');
    const x = inspector().getByTestId('inspector-x');
    const y = inspector().getByTestId('inspector-y');
    await expect.poll(() => x.inputValue()).toBe('26.46');
    await x.fill('10');
    await x.press('Enter');
    await y.focus();
    for (let i = 0; i < 3; i++) await y.press('ArrowUp');
    await expect.poll(() => Promise.all([x.inputValue(), y.inputValue()])).toEqual(['10', '5.12']);
    expect(await undoSteps()).toEqual(['Move element', 'Move element']);
    await page.getByTestId('toolbar-undo').click();
    await expect.poll(() => Promise.all([x.inputValue(), y.inputValue()])).toEqual(['10', '2.12']);
    await page.getByTestId('toolbar-undo').click();
    await expect.poll(() => x.inputValue()).toBe('26.46');
  });

  test('a colour name commits as hex and shows among the recent colours', async () => {
    await selectRow('text-b');
    const entry = inspector().getByRole('textbox', { name: 'Text colour', exact: true });
    await entry.fill('Red');
    await entry.press('Enter');
    await expect.poll(() => entry.inputValue()).toBe('#ff0000');
    expect((await undoSteps())[0]).toBe('Change style');
    await inspector().getByRole('button', { name: 'Text colour: #ff0000' }).click();
    const recent = inspector().getByRole('group', { name: 'Recently used' });
    await expect.poll(() => recent.getByRole('button').evaluateAll((swatches) => swatches.map((s) => s.getAttribute('aria-label')))).toEqual(['#ff0000']);
    await page.keyboard.press('Escape');
    // Not a colour: the message shows and the entry keeps the document's colour.
    await entry.fill('rgb(0,0,0)');
    await entry.press('Enter');
    await inspector().getByRole('alert').filter({ hasText: 'Invalid colour' }).waitFor();
    await expect.poll(() => entry.inputValue()).toBe('#ff0000');
  });

  test('"{" in a text offers the whole list; picking a field closes the brace and leaving commits it', async () => {
    await selectRow('text-b');
    const field = inspector().getByTestId('inspector-prop-text').locator('textarea');
    await field.fill('');
    await field.pressSequentially('Total: {');
    const list = inspector().getByRole('listbox');
    await expect.poll(() => list.getByRole('option').allTextContents()).toHaveLength(8);
    expect(await list.getByRole('option').first().textContent()).toContain('@lineTotal');
    await field.press('q');
    await list.getByRole('option', { name: 'qty' }).click();
    await expect.poll(() => field.inputValue()).toBe('Total: {qty}');
    await expect.poll(() => list.isVisible()).toBe(false);
    await field.press('Tab');
    await selectRow('text-a');
    await selectRow('text-b');
    await expect.poll(() => inspector().getByTestId('inspector-prop-text').locator('textarea').inputValue()).toBe('Total: {qty}');
  });

  test('a "}" right after a pick is not doubled; Escape keeps the text; Ctrl+P previews it from the field', async () => {
    await selectRow('text-b');
    const field = inspector().getByTestId('inspector-prop-text').locator('textarea');
    await field.fill('');
    await field.pressSequentially('Qty {q');
    await inspector().getByRole('listbox').getByRole('option', { name: 'qty' }).waitFor();
    await field.press('Enter');
    await field.press('}');
    await field.pressSequentially(' pcs');
    await expect.poll(() => field.inputValue()).toBe('Qty {qty} pcs');
    await field.press('Escape');
    await expect.poll(() => field.evaluate(element => element === document.activeElement)).toBe(false);
    await selectRow('text-a');
    await selectRow('text-b');
    const again = inspector().getByTestId('inspector-prop-text').locator('textarea');
    await expect.poll(() => again.inputValue()).toBe('Qty {qty} pcs');

    await again.click();
    await again.press('End');
    await again.pressSequentially('!');
    await again.press('Control+p');
    const pages = page.getByTestId('preview-pages');
    await expect.poll(() => pages.locator('.preview-page').first().textContent(), { timeout: 30_000 }).toContain('Qty 3 pcs!');
    await page.keyboard.press('Escape');
    await pages.waitFor({ state: 'detached' });
  });

  test('the rules editor tells whether a rule holds on the example row, and shows a syntax error', async () => {
    await selectRow('text-a');
    const status = inspector().getByTestId('rules-status-0');
    await expect.poll(() => status.textContent()).toBe('False on example row 1');
    const row = inspector().locator('.rules-example-row input');
    await row.fill('2');
    await row.press('Enter');
    await expect.poll(() => status.textContent()).toBe('True on example row 2');
    const when = inspector().getByTestId('rules-when-0').locator('input');
    await when.fill('qty >');
    await when.press('Enter');
    await expect.poll(() => status.textContent()).toMatch(/^Error: /);
    await inspector().getByRole('button', { name: 'Add rule' }).click();
    await expect.poll(() => inspector().getByTestId('rules-status-1').textContent()).toBe('False on example row 2');
  });

  test('the overrides dialog adds a member to a rule on Apply and changes nothing on Escape', async () => {
    await selectRow('text-a');
    const summary = inspector().locator('.rules-style').first();
    await expect.poll(() => summary.textContent()).toBe('Bold');
    await summary.click();
    const dialog = page.getByRole('dialog', { name: 'Rule style' });
    await dialog.getByRole('checkbox', { name: 'Italic' }).check();
    await page.keyboard.press('Escape');
    await expect.poll(() => dialog.count()).toBe(0);
    expect(await summary.textContent()).toBe('Bold');
    await summary.click();
    await dialog.getByRole('checkbox', { name: 'Italic' }).check();
    await dialog.getByRole('button', { name: 'Apply' }).click();
    await expect.poll(() => summary.textContent()).toBe('Bold, Italic');
    expect((await undoSteps())[0]).toBe('Change style');
  });

  test('an uploaded image becomes the element\'s asset in one step; a file over 10 MiB is refused', async () => {
    await selectRow('image-1');
    const file = inspector().getByTestId('inspector-image-file');
    await file.setInputFiles({ name: 'huge.png', mimeType: 'image/png', buffer: Buffer.alloc(10 * 1024 * 1024 + 1) });
    await page.getByTestId('toast').filter({ hasText: 'Image is larger than 10 MB' }).waitFor();
    const before = (await undoSteps()).length;
    await file.setInputFiles({ name: 'dot.png', mimeType: 'image/png', buffer: Buffer.from(ONE_PIXEL_PNG, 'base64') });
    await inspector().getByTitle('dot.png').waitFor();
    const steps = await undoSteps();
    expect([steps.length - before, steps[0]]).toEqual([1, 'Add asset']);
  });

  test('a multi-selection locks all its elements in one step', async () => {
    await selectRow('text-a');
    await page.locator('[data-testid="tree-element-text-b"]').click({ modifiers: ['Control'] });
    await inspector().getByText('2 elements selected').waitFor();
    await inspector().getByTestId('inspector-batchLock').click();
    expect((await undoSteps())[0]).toBe('Update selection');
    for (const id of ['text-a', 'text-b']) {
      // A click on a selected element keeps the selection; the band row empties it first.
      await selectRow(detail.id);
      await selectRow(id);
      await expect.poll(() => inspector().getByTestId('inspector-locked').isChecked()).toBe(true);
    }
  });
});

const ONE_PIXEL_PNG = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
