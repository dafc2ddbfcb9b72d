// Built-in starters opened from the library dialog's templates tab and previewed in the real shell: in
// embed mode the JSON starters are offered, served from the bundle; without the embed flag the sample
// report containers are offered too, fetched from the shell's embedded files. Every page of the preview
// must show without an error value and without an image that lost its source.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { launchBrowser, startShell, type RunningShell } from './support/shell';

let browser: Browser;
let shell: RunningShell;
let dir: string;

beforeAll(async () => {
  dir = mkdtempSync(join(tmpdir(), 'corvana-starters-'));
  for (const folder of ['datasets', 'templates']) mkdirSync(join(dir, folder));
  shell = await startShell({ dir });
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  expect(await shell?.stop()).toBe(0);
  rmSync(dir, { recursive: true, force: true });
});

interface SheetSeen { text: string; drawn: boolean; placeholders: number }

/** Scrolls each sheet of the preview into view and reads it once its page is drawn. */
function readEverySheet(page: Page): Promise<SheetSeen[]> {
  return page.evaluate(async () => {
    const seen: { text: string; drawn: boolean; placeholders: number }[] = [];
    for (const sheet of document.querySelectorAll<HTMLElement>('.preview-backdrop .preview-sheet')) {
      sheet.scrollIntoView();
      for (let frames = 0; frames < 120 && !sheet.querySelector('.preview-page'); frames++) {
        await new Promise((next) => requestAnimationFrame(next));
      }
      seen.push({
        text: sheet.innerText, drawn: sheet.querySelector('.preview-page') !== null,
        placeholders: sheet.querySelectorAll('.preview-placeholder').length,
      });
    }
    return seen;
  });
}

test.each([
  ['embed mode', '/?embed=1', 'overview', ['invoice', 'label', 'overview']],
  ['the page without the embed flag', '/', 'shippingLabel',
    ['invoice', 'label', 'overview', 'invoiceExtended', 'salesAnalysis', 'shippingLabel', 'eventBadge', 'shelfTag', 'dashboard']],
])('in %s (%s), the %s starter opens from the templates tab and previews every page cleanly', async (_, path, starter, offered) => {
  const context = await browser.newContext({ locale: 'nl-NL', viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${shell.url}${path}`);
  await page.locator('[data-testid="report-name"]', { hasText: 'Naamloos rapport' }).waitFor();

  await page.getByTestId('toolbar-library').click();
  await page.getByTestId('library-tab-templates').click();
  expect(await page.getByTestId('library-starter').evaluateAll((cards) => cards.map((c) => c.getAttribute('data-id')))).toEqual(offered);
  await page.locator(`[data-testid="library-starter"][data-id="${starter}"]`).click();
  await page.getByTestId('toast').filter({ hasText: 'Template geopend' }).first().waitFor();
  await expect.poll(() => page.getByTestId('library-dialog').count()).toBe(0);

  await page.getByTestId('toolbar-preview').click();
  const dialog = page.locator('.preview-backdrop');
  // Printing is offered once every page has arrived.
  await expect.poll(() => dialog.getByRole('button', { name: 'Afdrukken' }).isEnabled(), { timeout: 20_000 }).toBe(true);
  expect(await dialog.getByRole('alert').count()).toBe(0);
  const sheets = await readEverySheet(page);
  expect(sheets.length).toBeGreaterThan(0);
  for (const [i, sheet] of sheets.entries()) {
    expect(sheet.drawn, `page ${i + 1} drawn`).toBe(true);
    expect(sheet.text, `page ${i + 1}`).not.toMatch(/#(VALUE|REF|NAME|SYNTAX|TYPE|CYCLE|DIV\/0)[?!]/);
    expect(sheet.placeholders, `images on page ${i + 1}`).toBe(0);
  }
  expect(sheets.some((sheet) => sheet.text.trim() !== ''), 'some page shows text').toBe(true);
  expect(errors).toEqual([]);
  await context.close();
});
