// The designer's canvas end to end in the shell's window (embed mode): dragging with snap guides, resizing
// down to the smallest size, the marquee, nudges as one undo step, copy and paste, band heights with and
// without Alt, and shortcuts that stay in the inspector's fields. Each test opens its own small report.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll, expect, test } from 'vitest';
import { assetBytesOf, newDocument, writeContainer, type Band, type ReportDocument, type ReportElement } from '../../frontend/model';
import { launchBrowser, startShell, type RunningShell } from './support/shell';

let browser: Browser;
const dir = mkdtempSync(join(tmpdir(), 'corvana-canvas-'));
const running: RunningShell[] = [];

beforeAll(async () => {
  browser = await launchBrowser();
});

afterEach(async () => {
  for (const shell of running.splice(0)) expect(await shell.stop()).toBe(0);
});

afterAll(async () => {
  await browser?.close();
  rmSync(dir, { recursive: true, force: true });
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
  const file = join(dir, `${running.length}-${Date.now()}.cvn`);
  writeFileSync(file, writeContainer(doc, assetBytesOf(doc)));
  const shell = await startShell({ args: [file] });
  running.push(shell);
  const context = await browser.newContext({ locale: 'nl-NL', viewport: { width: 1400, height: 900 } });
  const page = await context.newPage();
  await page.goto(`${shell.url}/?embed=1&open=1`);
  await page.getByTestId('report-name').filter({ hasText: doc.meta.name }).waitFor();
  await page.locator('.canvas-hit').first().waitFor();
  return page;
}

/** An element's rectangle in its band, read from its hit box (document pixels at any zoom). */
async function rectOf(page: Page, id: string): Promise<{ x: number; y: number; w: number; h: number }> {
  return page.locator(`.canvas-hit[data-element-id="${id}"]`).evaluate((hit: HTMLElement) => ({
    x: parseFloat(hit.style.left), y: parseFloat(hit.style.top), w: parseFloat(hit.style.width), h: parseFloat(hit.style.height),
  }));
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
