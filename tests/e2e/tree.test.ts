// The structure tree and the layers panel end to end, in the shell's window (embed mode) with a report
// named on the command line: Shift ranges and band rows by keyboard, folding with Left and Right, adding a
// group and undoing it, deleting a group from the band menu and taking the toast's undo, and a visibility
// toggle in the layers panel as one undo step.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { newDocument, type ReportDocument, type ReportElement } from '../../frontend/model';
import { openReportInDesigner, type OpenReport } from './support/openReport';

const text = (id: string, name: string, x: number): ReportElement =>
  ({ id, name, kind: 'text', x, y: 8, w: 80, h: 20, visible: true, locked: false, props: { text: name, wrap: false, canGrow: false } });

/** A detail band with two elements inside one group, whose header holds a third. */
function groupedReport(): ReportDocument {
  const doc = structuredClone(newDocument('Tree', '2026-01-15T10:00:00Z'));
  const group = { level: 1, by: 'klant', pairId: 'pair-1' };
  const at = doc.bands.findIndex((band) => band.type === 'detail');
  const detail = doc.bands[at];
  detail.elements.push(text('text-a', 'Alpha', 0), text('text-b', 'Beta', 100));
  doc.bands.splice(at, 1,
    { id: 'gh', type: 'group-header', height: 40, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, group, elements: [text('text-h', 'Heading', 0)] },
    detail,
    { id: 'gf', type: 'group-footer', height: 40, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, group: { ...group }, elements: [] });
  return doc;
}

let opened: OpenReport;
let page: Page;
const doc = groupedReport();
const detailId = doc.bands.find((band) => band.type === 'detail')!.id;

beforeAll(async () => {
  opened = await openReportInDesigner(doc, { file: 'tree.cvn', locale: 'en-GB' });
  page = opened.page;
});

afterAll(async () => {
  expect(await opened?.close()).toBe(0);
});

const row = (id: string) => page.locator(`[data-testid="tree-band-${id}"], [data-testid="tree-element-${id}"]`);
const selectedRows = () => page.locator('[role="treeitem"][aria-selected="true"]').evaluateAll((rows) => rows.map((r) => r.getAttribute('data-key')));
const bandTypes = () => page.locator('[role="treeitem"][aria-level="1"]').evaluateAll((rows) => rows.map((r) => r.textContent));
const undoEnabled = () => page.getByTestId('toolbar-undo').isEnabled();

describe('structure tree', () => {
  beforeAll(async () => {
    await page.getByRole('tab', { name: 'Structure' }).click();
  });

  test('Shift+Down ranges over the elements of a band; onto the next band row it activates that band alone', async () => {
    await row('text-a').click();
    await page.keyboard.press('Shift+ArrowDown');
    expect(await selectedRows()).toEqual(['element:text-a', 'element:text-b']);
    await expect.poll(() => page.locator('[role="treeitem"]:focus').getAttribute('data-key')).toBe('element:text-b');
    await page.keyboard.press('Shift+ArrowDown');
    expect(await selectedRows()).toEqual(['band:gf']);
    // The arrow keys stayed in the tree: nothing moved on the page.
    expect(await undoEnabled()).toBe(false);
  });

  test('Left folds a band and Right opens it again, then steps onto its first element', async () => {
    await row(detailId).click();
    await page.keyboard.press('ArrowLeft');
    await expect.poll(() => row(detailId).getAttribute('aria-expanded')).toBe('false');
    expect(await row('text-a').count()).toBe(0);
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => row(detailId).getAttribute('aria-expanded')).toBe('true');
    await page.keyboard.press('ArrowRight');
    expect(await selectedRows()).toEqual(['element:text-a']);
  });

  test('adding a group activates its header, and undo takes it away again', async () => {
    const before = await bandTypes();
    await page.getByTestId('tree-add-group').click();
    const after = await bandTypes();
    expect(after).toHaveLength(before.length + 2);
    expect(after.filter((t) => t?.includes('Group 2'))).toHaveLength(2);
    const selected = await selectedRows();
    expect(selected).toHaveLength(1);
    expect(await page.locator(`[data-key="${selected[0]}"]`).textContent()).toContain('Group header · Group 2');
    await page.keyboard.press('Control+z');
    await expect.poll(bandTypes).toEqual(before);
  });

  test('deleting a group from the band menu removes both halves; the toast undoes it', async () => {
    const before = await bandTypes();
    // The context-menu key on a focused row opens the same menu as a right click.
    await row('gh').click();
    await page.keyboard.press('Shift+F10');
    await page.getByTestId('band-menu-remove').click();
    const toast = page.getByTestId('toast').filter({ hasText: 'Group header + Group footer deleted' });
    await toast.waitFor();
    expect(await row('gh').count() + await row('gf').count()).toBe(0);
    // The focused row went with the band: the focus falls back to a row that is still there.
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('data-key'))).toBe(`band:${doc.bands[0].id}`);
    await toast.getByRole('button', { name: 'Undo' }).click();
    await expect.poll(bandTypes).toEqual(before);
    expect(await undoEnabled()).toBe(false);
  });

  test('the band button hides the active band as one step', async () => {
    await row(detailId).click();
    await page.getByTestId('tree-band-menu').click();
    await page.getByRole('menuitem', { name: 'Hide band' }).click();
    await expect.poll(() => row(detailId).getAttribute('class')).toContain('is-hidden');
    expect(await page.getByTestId('toolbar-undo').getAttribute('title')).toContain('Change style');
    await page.keyboard.press('Control+z');
    await expect.poll(() => row(detailId).getAttribute('class')).not.toContain('is-hidden');
    expect(await undoEnabled()).toBe(false);
  });
});

describe('layers panel', () => {
  test('a visibility toggle is one undo step', async () => {
    await page.getByRole('tab', { name: 'Layers' }).click();
    await page.getByTestId('layers-mode-document').click();
    const toggle = page.getByTestId('layer-visible-text-b');
    expect(await toggle.getAttribute('aria-pressed')).toBe('true');
    await toggle.click();
    await expect.poll(() => toggle.getAttribute('aria-pressed')).toBe('false');
    expect(await page.getByTestId('toolbar-undo').getAttribute('title')).toContain('Change style');
    await page.getByTestId('toolbar-undo').click();
    await expect.poll(() => toggle.getAttribute('aria-pressed')).toBe('true');
    expect(await undoEnabled()).toBe(false);
    expect(opened.errors).toEqual([]);
  });
});
