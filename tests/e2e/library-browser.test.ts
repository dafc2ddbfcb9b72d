// The report library dialog in a plain browser, where reports and user templates live in IndexedDB:
// all eight starters, a container starter opening as a new report, duplicating with "(kopie)", and the
// user's own templates saved, renamed and deleted with undo.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { launchBrowser } from './support/shell';
import { serveDist, type StaticSite } from './support/staticDist';

let site: StaticSite;
let browser: Browser;
let page: Page;
const errors: string[] = [];

beforeAll(async () => {
  site = await serveDist();
  browser = await launchBrowser();
  const context = await browser.newContext({ locale: 'nl-NL', viewport: { width: 1280, height: 900 } });
  page = await context.newPage();
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(site.url);
  await page.locator('[data-testid="report-name"]', { hasText: 'Naamloos rapport' }).waitFor();
});

afterAll(async () => {
  await browser?.close();
  await site?.close();
});

const ids = (testId: string) => page.getByTestId(testId).evaluateAll((cards) => cards.map((c) => c.getAttribute('data-id')));
const names = (testId: string) => page.getByTestId(testId).evaluateAll((cards) => cards.map((c) => c.getAttribute('aria-label')));
const toast = (text: string) => page.getByTestId('toast').filter({ hasText: text }).first();

test('all nine starters are offered; a container starter opens as a new report with its data', async () => {
  await page.getByTestId('toolbar-library').click();
  await page.getByTestId('library-tab-templates').click();
  expect(await ids('library-starter')).toEqual(
    ['invoice', 'label', 'overview', 'invoiceExtended', 'salesAnalysis', 'shippingLabel', 'eventBadge', 'shelfTag', 'dashboard']);
  await page.locator('[data-testid="library-starter"][data-id="salesAnalysis"]').click();
  await toast('Template geopend').waitFor();
  await expect.poll(() => page.getByTestId('report-name').textContent()).toBe('Verkoopanalyse');
  await page.getByTestId('toolbar-preview').click();
  await page.locator('.preview-sheet').first().waitFor();
  const text = await page.locator('.preview-sheet').first().innerText();
  expect(text).not.toMatch(/#(VALUE|REF|NAME|SYNTAX|DIV\/0)[?!]/);
  await page.locator('.preview-backdrop').getByRole('button', { name: 'Sluiten', exact: true }).click();
  await expect.poll(() => page.locator('.preview-backdrop').count()).toBe(0);
});

test('duplicating a report adds "(kopie)"; deleting it can be undone', async () => {
  // The starter opened above is stored once saved.
  await page.keyboard.press('Control+s');
  await page.locator('[data-testid="save-state"][data-state="saved"]').waitFor();
  await page.getByTestId('toolbar-library').click();
  await page.getByTestId('library-tab-reports').click();
  await expect.poll(() => names('library-card')).toContain('Verkoopanalyse');
  const card = page.locator('[data-testid="library-card"][aria-label="Verkoopanalyse"]');
  await card.getByTestId('library-card-duplicate').click();
  await expect.poll(() => names('library-card')).toContain('Verkoopanalyse (kopie)');

  const copy = page.locator('[data-testid="library-card"][aria-label="Verkoopanalyse (kopie)"]');
  await copy.getByTestId('library-card-delete').click();
  await expect.poll(() => names('library-card')).not.toContain('Verkoopanalyse (kopie)');
  await toast('Verkoopanalyse (kopie) verwijderd').getByRole('button', { name: 'Ongedaan maken' }).click();
  await expect.poll(() => names('library-card')).toContain('Verkoopanalyse (kopie)');
});

test('the open report saved as a template can be renamed and deleted with undo', async () => {
  await page.getByTestId('library-tab-templates').click();
  await page.getByTestId('library-save-template').click();
  await toast('Template opgeslagen').waitFor();
  await expect.poll(() => names('library-template')).toEqual(['Verkoopanalyse']);

  const template = page.getByTestId('library-template').first();
  await template.getByTestId('library-card-rename').click();
  await page.getByTestId('library-rename-input').fill('Maandcijfers');
  await page.getByTestId('library-rename-input').press('Enter');
  await expect.poll(() => names('library-template')).toEqual(['Maandcijfers']);

  await page.getByTestId('library-template').first().getByTestId('library-card-delete').click();
  await expect.poll(() => names('library-template')).toEqual([]);
  await toast('Maandcijfers verwijderd').getByRole('button', { name: 'Ongedaan maken' }).click();
  await expect.poll(() => names('library-template')).toEqual(['Maandcijfers']);
  expect(errors).toEqual([]);
});
