// The designer's canvas end to end in the shell's window (embed mode): dragging with snap guides, resizing
// down to the smallest size, the marquee, nudges as one undo step, copy and paste, band heights with and
// without Alt, and shortcuts that stay in the inspector's fields. Each test opens its own small report.
import type { Page } from 'playwright-core';
import { afterEach, expect, test } from 'vitest';
import { newDocument, type ReportDocument, type ReportElement } from '../../frontend/model';
import { openReportInDesigner, type OpenReport } from './support/openReport';

const opened: OpenReport[] = [];

afterEach(async () => {
  for (const report of opened.splice(0)) {
    expect(report.errors).toEqual([]);
    expect(await report.close()).toBe(0);
  }
});

const shape = (id: string, x: number, y: number, w: number, h: number): ReportElement =>
  ({ id, kind: 'shape', x, y, w, h, visible: true, locked: false, props: { shape: 'rect' } }) as ReportElement;

/** A report in pixels with 20 px margins whose detail band holds the given elements. */
function report(elements: ReportElement[], detailHeight = 200): ReportDocument {
  const doc = structuredClone(newDocument('Canvas', '2026-12-15T10:00:00Z'));
  doc.page = { ...doc.page, unit: 'px', margins: { top: 20, right: 20, bottom: 20, left: 20 } };
  for (const band of doc.bands) band.visible = true;
  const detail = doc.bands.find((band) => band.type === 'detail')!;
  detail.id = 'detail';
  detail.height = detailHeight;
  detail.elements = elements;
  return doc;
}

/** Opens `doc` the way the shell opens a file from disk, in a Dutch page at zoom 1. */
async function openDesigner(doc: ReportDocument): Promise<Page> {
  const report = await openReportInDesigner(doc, { file: 'canvas.cvn', locale: 'nl-NL', viewport: { width: 1400, height: 900 } });
  opened.push(report);
  await report.page.locator('[data-band-id="detail"]').waitFor({ state: 'attached' });
  return report.page;
}

/** An element's rectangle in its band, read from its hit box (document pixels at any zoom). */
async function rectOf(page: Page, id: string): Promise<{ x: number; y: number; w: number; h: number }> {
  const [x, y, w, h] = (await page.locator(`.canvas-hit[data-element-id="${id}"]`).getAttribute('data-rect'))!.split(',').map(Number);
  return { x, y, w, h };
}

const bandHeight = (page: Page, id: string) =>
  page.locator(`[data-band-id="${id}"]`).evaluate((band: HTMLElement) => parseFloat(band.style.height));

const selected = (page: Page) =>
  page.locator('[data-selected]').evaluateAll((boxes) => boxes.map((box) => box.getAttribute('data-selected')));

/** The centre of a locator on screen. */
async function centreOf(page: Page, selector: string): Promise<{ x: number; y: number }> {
  const box = (await page.locator(selector).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** Presses at `from` and moves in steps by (dx, dy) screen pixels; the caller releases. */
async function pressAndMove(page: Page, from: { x: number; y: number }, dx: number, dy: number): Promise<void> {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + dx, from.y + dy, { steps: 6 });
}

const undoTitle = (page: Page) => page.getByTestId('toolbar-undo').getAttribute('title');

test('dragging an element snaps its edge to a neighbour with a guide, and one undo takes the whole drag back', async () => {
  const page = await openDesigner(report([shape('a', 10, 20, 40, 30), shape('b', 200, 120, 60, 30)]));
  const from = await centreOf(page, '.canvas-hit[data-element-id="b"]');
  // The left edge lands 4 px from a's left edge: within the 6 px snap distance.
  await pressAndMove(page, from, 10 + 4 - 200, 0);
  await expect.poll(() => page.getByTestId('snap-guide').count()).toBeGreaterThan(0);
  expect(await page.getByTestId('snap-guide').first().getAttribute('data-axis')).toBe('x');
  await page.mouse.up();
  await expect.poll(() => rectOf(page, 'b')).toMatchObject({ x: 10, y: 120 });
  expect(await page.getByTestId('snap-guide').count()).toBe(0);
  expect(await undoTitle(page)).toContain('Element verplaatsen');
  await page.keyboard.press('Control+z');
  await expect.poll(() => rectOf(page, 'b')).toMatchObject({ x: 200, y: 120 });
});

test('Escape during a drag puts the element back and sends nothing', async () => {
  const page = await openDesigner(report([shape('a', 100, 20, 40, 30)]));
  await pressAndMove(page, await centreOf(page, '.canvas-hit[data-element-id="a"]'), 60, 40);
  await page.keyboard.press('Escape');
  await page.mouse.up();
  expect(await rectOf(page, 'a')).toMatchObject({ x: 100, y: 20 });
  expect(await page.getByTestId('toolbar-undo').isDisabled()).toBe(true);
  expect(await page.locator('.canvas-drawing[style*="translate"]').count()).toBe(0);
});

test('resizing from "w" past the east edge stops at 4 px with the east edge fixed', async () => {
  const page = await openDesigner(report([shape('a', 100, 20, 50, 30)]));
  await page.locator('.canvas-hit[data-element-id="a"]').click();
  await pressAndMove(page, await centreOf(page, '[data-handle="w"]'), 120, 0);
  await page.mouse.up();
  await expect.poll(() => rectOf(page, 'a')).toEqual({ x: 146, y: 20, w: 4, h: 30 });
  expect(await undoTitle(page)).toContain('Elementformaat wijzigen');
});

test('a marquee selects what it overlaps but not what it only touches; a 2 px marquee empties the selection', async () => {
  const page = await openDesigner(report([shape('a', 10, 10, 40, 30), shape('b', 100, 10, 40, 30), shape('c', 300, 100, 40, 30)]));
  const band = (await page.locator('[data-band-id="detail"]').boundingBox())!;
  // From (5, 5) in the band to b's left edge at x 100: a overlaps, b is only touched.
  await pressAndMove(page, { x: band.x + 5, y: band.y + 5 }, 95, 30);
  await expect.poll(() => page.getByTestId('marquee').count()).toBe(1);
  await page.mouse.up();
  await expect.poll(() => selected(page)).toEqual(['a']);
  expect(await page.getByTestId('marquee').count()).toBe(0);
  await pressAndMove(page, { x: band.x + 5, y: band.y + 5 }, 320, 120);
  await page.mouse.up();
  await expect.poll(() => selected(page)).toEqual(['a', 'b', 'c']);
  expect(await page.getByTestId('selection-frame').count()).toBe(1);
  await pressAndMove(page, { x: band.x + 200, y: band.y + 60 }, 2, 2);
  await page.mouse.up();
  await expect.poll(() => selected(page)).toEqual([]);
  // With Shift a marquee adds to what is selected.
  await page.locator('.canvas-hit[data-element-id="c"]').click();
  await page.keyboard.down('Shift');
  await pressAndMove(page, { x: band.x + 5, y: band.y + 5 }, 50, 20);
  await page.mouse.up();
  await page.keyboard.up('Shift');
  await expect.poll(() => selected(page)).toEqual(['c', 'a']);
});

test('three arrow presses are one undo step; Shift moves 10 px', async () => {
  const page = await openDesigner(report([shape('a', 100, 20, 40, 30)]));
  await page.locator('.canvas-hit[data-element-id="a"]').click();
  for (const key of ['ArrowRight', 'ArrowRight', 'Shift+ArrowDown']) await page.keyboard.press(key);
  await expect.poll(() => rectOf(page, 'a')).toMatchObject({ x: 102, y: 30 });
  expect(await undoTitle(page)).toContain('Element verplaatsen');
  await page.keyboard.press('Control+z');
  await expect.poll(() => rectOf(page, 'a')).toMatchObject({ x: 100, y: 20 });
  expect(await page.getByTestId('toolbar-undo').isDisabled()).toBe(true);
});

test('pasting twice puts both copies 8 px from the copied element, and each paste is one step', async () => {
  const page = await openDesigner(report([shape('a', 100, 20, 40, 30)]));
  await page.locator('.canvas-hit[data-element-id="a"]').click();
  await page.keyboard.press('Control+c');
  await page.keyboard.press('Control+v');
  await page.keyboard.press('Control+v');
  const hits = page.locator('[data-band-id="detail"] .canvas-hit');
  await expect.poll(() => hits.count()).toBe(3);
  const ids = await hits.evaluateAll((all) => all.map((hit) => hit.getAttribute('data-element-id')!));
  expect(ids[1]).toMatch(/^shape/);
  expect(await rectOf(page, ids[1])).toMatchObject({ x: 108, y: 28 });
  expect(await rectOf(page, ids[2])).toMatchObject({ x: 108, y: 28 });
  expect(await selected(page)).toEqual([ids[2]]);
  expect(await undoTitle(page)).toContain('Element plakken');
  await page.keyboard.press('Control+z');
  await expect.poll(() => hits.count()).toBe(2);
});

test('a band cannot be dragged above its content; with Alt the grip goes down to 8 px and the store has the last word', async () => {
  const page = await openDesigner(report([shape('a', 10, 20, 40, 40)], 120));
  const grip = await centreOf(page, '[data-band-grip="detail"]');
  await pressAndMove(page, grip, 0, -100);
  await page.mouse.up();
  await expect.poll(() => bandHeight(page, 'detail')).toBe(60);
  expect(await undoTitle(page)).toContain('Bandhoogte wijzigen');
  const liveBottom = () => page.locator('.canvas-band-live').evaluate((line: HTMLElement) => parseFloat(line.style.top));
  // Grip and live line are both drawn in screen pixels at zoom 1: the grip sits at the band's bottom.
  const bottom = await page.locator('[data-band-grip="detail"]').evaluate((g: HTMLElement) => parseFloat(g.style.top));
  const lower = await centreOf(page, '[data-band-grip="detail"]');
  await pressAndMove(page, lower, 0, -100);
  await expect.poll(liveBottom).toBe(bottom);
  await page.keyboard.down('Alt');
  await page.mouse.move(lower.x, lower.y - 101, { steps: 2 });
  await expect.poll(liveBottom).toBe(bottom - 52);
  // The element inside the band still holds it up: the store refuses and the band stays as it was.
  await page.mouse.up();
  await page.keyboard.up('Alt');
  await page.locator('.toast[data-kind="error"]', { hasText: 'Bandhoogte te klein' }).waitFor();
  expect(await bandHeight(page, 'detail')).toBe(60);
  expect(await page.locator('.canvas-band-live').count()).toBe(0);
});

test('shortcuts typed into the inspector edit the field and leave the canvas alone', async () => {
  const doc = report([{ id: 't', kind: 'text', x: 100, y: 20, w: 140, h: 24, visible: true, locked: false, props: { text: 'Hallo', wrap: true, canGrow: false } } as ReportElement]);
  const page = await openDesigner(doc);
  await page.locator('.canvas-hit[data-element-id="t"]').click();
  const field = page.getByTestId('inspector-prop-text').locator('textarea');
  await field.click();
  for (const key of ['End', 'ArrowLeft', 'Backspace', 'Control+a', 'Delete']) await page.keyboard.press(key);
  await page.keyboard.type('Dag');
  expect(await field.inputValue()).toBe('Dag');
  expect(await rectOf(page, 't')).toMatchObject({ x: 100, y: 20 });
  expect(await selected(page)).toEqual(['t']);
});

test('the toolbar aligns a selection, scales it, and refuses a scale below 1 px with a toast', async () => {
  const page = await openDesigner(report([shape('a', 10, 10, 40, 30), shape('b', 100, 50, 60, 20)]));
  await page.locator('.canvas-hit[data-element-id="a"]').click();
  await page.locator('.canvas-hit[data-element-id="b"]').click({ modifiers: ['Shift'] });
  await page.getByTestId('toolbar-align').click();
  await page.getByRole('menuitem', { name: 'Boven uitlijnen' }).click();
  await expect.poll(() => rectOf(page, 'b')).toMatchObject({ x: 100, y: 10 });
  expect(await undoTitle(page)).toContain('Uitlijnen');
  // The box is 150 x 30 from (10, 10); scaling to 300 wide doubles the widths and the offsets from the left.
  await page.getByTestId('toolbar-scale').click();
  await page.getByTestId('scale-w').fill('300');
  await page.getByTestId('scale-w').press('Enter');
  await expect.poll(() => rectOf(page, 'b')).toMatchObject({ x: 190, w: 120 });
  expect(await rectOf(page, 'a')).toMatchObject({ x: 10, w: 80 });
  expect(await undoTitle(page)).toContain('Selectie schalen');
  await page.getByTestId('toolbar-scale').click();
  await page.getByTestId('scale-h').fill('0.5');
  await page.getByTestId('scale-h').press('Enter');
  await page.locator('.toast[data-kind="error"]', { hasText: 'Ongeldige waarde' }).waitFor();
  expect(await rectOf(page, 'a')).toMatchObject({ y: 10, h: 30 });
});

test('a double-click edits a text in place; leaving the editor sends the new text', async () => {
  const doc = report([{ id: 't', kind: 'text', x: 100, y: 20, w: 140, h: 24, visible: true, locked: false, props: { text: 'Hallo', wrap: true, canGrow: false } } as ReportElement]);
  const page = await openDesigner(doc);
  await page.locator('.canvas-hit[data-element-id="t"]').dblclick();
  const editor = page.getByTestId('inline-text');
  await editor.fill('Dag {1 + 1}');
  await page.keyboard.press('Control+Enter');
  await expect.poll(() => page.locator('.canvas-drawing[data-drawing="t"]').textContent()).toBe('Dag 2');
  expect(await editor.count()).toBe(0);
  expect(await undoTitle(page)).toContain('Tekst');
});

/** Drops the given drag data on `selector` at (x, y) from its top-left, as a drag from a panel would. */
async function dropOn(page: Page, selector: string, format: string, data: string, x: number, y: number): Promise<void> {
  await page.locator(selector).evaluate((target, [format, data, x, y]) => {
    const box = target.getBoundingClientRect();
    const dataTransfer = new DataTransfer();
    dataTransfer.setData(format as string, data as string);
    const init = { clientX: box.left + (x as number), clientY: box.top + (y as number), bubbles: true, cancelable: true, dataTransfer };
    target.dispatchEvent(new DragEvent('dragover', init));
    target.dispatchEvent(new DragEvent('drop', init));
  }, [format, data, x, y] as const);
}

test('a report designed on the canvas: a group, field texts, a formula and a barcode, previewed with their values', async () => {
  const doc = report([]);
  doc.datasets.push({
    id: 'orders', name: 'Orders', kind: 'manual', fields: [{ id: 'nr', type: 'number' }, { id: 'klant', type: 'string' }],
    rows: [{ nr: 1, klant: 'Jansen' }, { nr: 2, klant: 'Pietersen' }],
  });
  doc.expressions.push({ id: 'fx-1', name: 'label', src: 'nr * 10' });
  doc.bands.find((band) => band.type === 'detail')!.elements.push(shape('anchor', 500, 150, 20, 20));
  const page = await openDesigner(doc);
  await page.getByRole('tab', { name: 'Structuur' }).click();
  await page.getByTestId('tree-add-group').click();
  await page.getByRole('menu').getByRole('menuitem', { name: 'nr' }).click();
  await page.locator('[data-band-type="group-header"]').waitFor();
  const header = await page.locator('[data-band-type="group-header"]').getAttribute('data-band-id');
  await dropOn(page, `[data-band-id="${header}"]`, 'application/x-corvana-formula', 'label', 10, 5);
  await dropOn(page, '[data-band-id="detail"]', 'application/x-corvana-field', JSON.stringify({ dataset: 'orders', field: 'klant' }), 30, 10);
  await expect.poll(() => selected(page)).toHaveLength(1);
  const klant = (await selected(page))[0]!;
  expect(await rectOf(page, klant)).toMatchObject({ x: 30, y: 10 });
  await page.getByRole('tab', { name: 'Gereedschap' }).click();
  await page.getByTestId('toolbox-barcode').click();
  // The barcode goes into the active band, the detail band of the last drop.
  await expect.poll(() => page.locator('[data-band-id="detail"] .canvas-hit').count()).toBe(3);
  expect(await undoTitle(page)).toContain('Element toevoegen');

  await page.keyboard.press('Control+p');
  const pages = page.getByTestId('preview-pages');
  await expect.poll(() => pages.locator('.preview-page').first().textContent(), { timeout: 30_000 }).toContain('Pietersen');
  const text = await pages.locator('.preview-page').first().textContent();
  expect(text).toBe('10Jansen20Pietersen');
  expect(await pages.locator('.preview-page img').count()).toBe(2);
  expect(await page.getByTestId('preview-page-of').textContent()).toBe('Pagina 1 van 1');
});

test('the context menu offers the element actions with their shortcuts, and paste on the empty page', async () => {
  const page = await openDesigner(report([shape('a', 100, 20, 40, 30)]));
  await page.locator('.canvas-hit[data-element-id="a"]').click({ button: 'right' });
  const menu = page.getByTestId('canvas-menu');
  expect(await menu.getByRole('menuitem', { name: /Dupliceren/ }).textContent()).toContain('Ctrl+D');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  // The second item cuts: the element goes, and pasting on the empty page brings it back 8 px further.
  await expect.poll(() => page.locator('.canvas-hit').count()).toBe(0);
  const band = (await page.locator('[data-band-id="detail"]').boundingBox())!;
  await page.mouse.click(band.x + 300, band.y + 100, { button: 'right' });
  await menu.getByRole('menuitem', { name: /Plakken/ }).click();
  await expect.poll(() => page.locator('.canvas-hit').count()).toBe(1);
  const [id] = await selected(page);
  expect(await rectOf(page, id!)).toMatchObject({ x: 108, y: 28 });
  expect(await menu.count()).toBe(0);
});

test('a band name activates its band, and its menu beside the page hides and shows the band', async () => {
  const page = await openDesigner(report([shape('a', 100, 20, 40, 30)]));
  const name = page.locator('.band-name', { has: page.locator('[data-testid="canvas-band-menu"]') }).nth(1);
  await name.locator('span').first().click();
  await expect.poll(() => name.getAttribute('class')).toContain('is-active');
  await name.hover();
  await name.getByTestId('canvas-band-menu').click();
  await page.getByRole('menuitem', { name: 'Band verbergen' }).click();
  await expect.poll(() => page.locator('.band[data-band-type="page-header"]').getAttribute('class')).toContain('is-hidden');
  expect(await undoTitle(page)).toBeTruthy();
});

test('a kind dragged from the toolbox lands at the drop point; Enter on a toolbox button adds at the visible centre', async () => {
  const page = await openDesigner(report([]));
  const band = (await page.locator('[data-band-id="detail"]').boundingBox())!;
  await page.getByTestId('toolbox-shape').hover();
  await page.mouse.down();
  await page.mouse.move(band.x + 40, band.y + 30, { steps: 8 });
  await page.mouse.up();
  await expect.poll(() => page.locator('[data-band-id="detail"] .canvas-hit').count()).toBe(1);
  const [dropped] = await selected(page);
  expect(await rectOf(page, dropped!)).toMatchObject({ x: 40, y: 30, w: 100, h: 60 });
  await page.getByTestId('toolbox-text').focus();
  await page.keyboard.press('Enter');
  await expect.poll(() => page.locator('[data-band-id="detail"] .canvas-hit').count()).toBe(2);
  const [added] = await selected(page);
  const hit = (await page.locator(`.canvas-hit[data-element-id="${added}"]`).boundingBox())!;
  const desk = (await page.getByTestId('canvas').boundingBox())!;
  // Centred on the visible canvas as far as the band allows: horizontally within a pixel.
  expect(Math.abs(hit.x + hit.width / 2 - (desk.x + desk.width / 2))).toBeLessThan(1.5);
});

test('an element chosen in the structure tree below the visible canvas is scrolled into view', async () => {
  const page = await openDesigner(report([shape('low', 100, 860, 40, 30)], 900));
  const desk = page.getByTestId('canvas');
  const inView = async () => {
    const [hit, view] = [(await page.locator('.canvas-hit[data-element-id="low"]').boundingBox())!, (await desk.boundingBox())!];
    return hit.y >= view.y && hit.y + hit.height <= view.y + view.height;
  };
  expect(await inView()).toBe(false);
  await page.getByRole('tab', { name: 'Structuur' }).click();
  await page.getByTestId('tree-element-low').click();
  await expect.poll(inView).toBe(true);
});
