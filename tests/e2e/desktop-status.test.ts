// One status bar in the desktop window: where the window offers its status channel
// (window.webkit.messageHandlers.corvanaStatus, played here by an init script), the page hides its own bar
// and posts the bar's readouts to the window; in a browser, without the channel, the page keeps its bar.
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser, startShell, type RunningShell } from './support/shell';

let shell: RunningShell;
let browser: Browser;

beforeAll(async () => { [shell, browser] = await Promise.all([startShell(), launchBrowser()]); });

afterAll(async () => {
  await browser?.close();
  expect(await shell?.stop()).toBe(0);
});

async function openDesigner(withChannel: boolean): Promise<{ page: Page; errors: string[] }> {
  const context = await browser.newContext({ locale: 'en-GB', viewport: { width: 1280, height: 840 } });
  if (withChannel) {
    await context.addInitScript(() => {
      const posted: string[] = [];
      Object.assign(window, { posted, webkit: { messageHandlers: { corvanaStatus: { postMessage: (text: string) => posted.push(text) } } } });
    });
  }
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${shell.url}/?embed=1`);
  await page.locator('footer.statusbar').waitFor({ state: 'attached' });
  return { page, errors };
}

const lastPosted = (page: Page) => page.evaluate(() => (window as unknown as { posted: string[] }).posted.at(-1));

test('inside the desktop window the page hides its bar and hands the readouts over as they change', async () => {
  const { page, errors } = await openDesigner(true);
  expect(await page.locator('footer.statusbar').isVisible()).toBe(false);
  await expect.poll(() => lastPosted(page)).toMatch(/A4 · Portrait · 210 × 297 mm {3}\| {3}Unit: mm$/);
  const sheet = await page.getByTestId('sheet').boundingBox();
  await page.mouse.move(sheet!.x + 100, sheet!.y + 200);
  await expect.poll(() => lastPosted(page)).toMatch(/^Cursor: [\d.]+ × [\d.]+ mm {3}\| {3}A4/);
  expect(errors).toEqual([]);
  await page.context().close();
});

test('in a browser the page keeps its own bar', async () => {
  const { page, errors } = await openDesigner(false);
  expect(await page.locator('footer.statusbar').isVisible()).toBe(true);
  expect(errors).toEqual([]);
  await page.context().close();
});
