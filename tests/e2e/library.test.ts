// The report library dialog in the shell's window (embed mode): the shell's Open command shows it over
// the shell's report folder; searching, renaming the open report (its file moves, and later saves go to
// the new file), deleting with undo, and opening a built-in starter beside the shell's read-only templates.
import { existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { assetBytesOf, newDocument, writeContainer } from '../../frontend/model';
import { launchBrowser, startShell, type RunningShell } from './support/shell';

let browser: Browser;
let shell: RunningShell;
let dir: string;
let page: Page;
const errors: string[] = [];

function writeReport(folder: string, name: string): void {
  const doc = newDocument(name, '2025-01-15T10:00:00Z');
  writeFileSync(join(folder, `${name}.cvn`), writeContainer(doc, assetBytesOf(doc)));
}

beforeAll(async () => {
  dir = mkdtempSync(join(tmpdir(), 'corvana-library-'));
  for (const folder of ['datasets', 'templates']) mkdirSync(join(dir, folder));
  for (const name of ['Invoice 2025', 'Old invoice', 'Label']) writeReport(join(dir, 'datasets'), name);
  writeReport(join(dir, 'templates'), 'Offerte');
  shell = await startShell({ dir });
  browser = await launchBrowser();
  const context = await browser.newContext({ locale: 'nl-NL', viewport: { width: 1280, height: 900 } });
  page = await context.newPage();
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${shell.url}/?embed=1`);
  // The untitled report is stored once saved.
  await page.getByTestId('report-name').filter({ hasText: 'Naamloos rapport' }).waitFor();
  await page.keyboard.press('Control+s');
  await waitFor(() => existsSync(join(dir, 'datasets', 'Naamloos rapport.cvn')), 'the untitled report file');
});

async function waitFor(check: () => boolean, what: string, timeoutMs = 10_000): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  while (!check()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((wake) => setTimeout(wake, 50));
  }
}

afterAll(async () => {
  await browser?.close();
  expect(await shell?.stop()).toBe(0);
  rmSync(dir, { recursive: true, force: true });
});

const reports = () => readdirSync(join(dir, 'datasets')).filter((name) => name.endsWith('.cvn')).sort();
const cardNames = () => page.getByTestId('library-card').evaluateAll((cards) => cards.map((card) => card.getAttribute('aria-label')));
const card = (id: string) => page.locator(`[data-testid="library-card"][data-id="${id}"]`);

/** Runs the shell's Open command the way the shell's window would: the script it hands the page. */
async function openFromMenu(): Promise<void> {
  shell.send('menu 1');
  const script = (await shell.waitForLine('script: ')).slice('script: '.length);
  await page.evaluate(script);
  await page.getByTestId('library-dialog').waitFor();
}

test('the Open command shows the shell\'s reports newest first; searching narrows them', async () => {
  await openFromMenu();
  await expect.poll(cardNames).toHaveLength(4);
  expect((await cardNames())[0]).toBe('Naamloos rapport');
  // The shell's library knows no page formats, so no chips are offered.
  expect(await page.getByTestId('library-chip').count()).toBe(0);
  await page.getByTestId('library-search').fill('inv');
  await expect.poll(cardNames).toEqual(['Invoice 2025', 'Old invoice']);
  await page.getByTestId('library-sort').selectOption('name');
  await page.getByTestId('library-search').fill('');
  await expect.poll(cardNames).toEqual(['Invoice 2025', 'Label', 'Naamloos rapport', 'Old invoice']);
  // Previews come from the render worker.
  await expect.poll(() => card('Label').locator('.library-page').count()).toBe(1);
  expect(await card('Label').locator('.library-card-detail').textContent()).toMatch(/· 1 pagina$/);
});

test('renaming the open report moves its file; a later save goes to the new file', async () => {
  await card('Naamloos rapport').getByTestId('library-card-rename').click();
  await page.getByTestId('library-rename-input').fill('Kwartaal');
  await page.getByTestId('library-rename-input').press('Enter');
  await expect.poll(reports).toEqual(['Invoice 2025.cvn', 'Kwartaal.cvn', 'Label.cvn', 'Old invoice.cvn']);
  await expect.poll(() => page.getByTestId('report-name').textContent()).toBe('Kwartaal');
  await card('Kwartaal').waitFor();

  await page.getByTestId('library-close').click();
  const before = statSync(join(dir, 'datasets', 'Kwartaal.cvn')).mtimeMs;
  await new Promise((wake) => setTimeout(wake, 1100));
  await page.keyboard.press('Control+s');
  await expect.poll(() => statSync(join(dir, 'datasets', 'Kwartaal.cvn')).mtimeMs).toBeGreaterThan(before);
  expect(reports()).toEqual(['Invoice 2025.cvn', 'Kwartaal.cvn', 'Label.cvn', 'Old invoice.cvn']);
});

test('deleting moves the report to the trash; "Ongedaan maken" brings it back under the same name', async () => {
  await openFromMenu();
  await card('Label').getByTestId('library-card-delete').click();
  await expect.poll(reports).toEqual(['Invoice 2025.cvn', 'Kwartaal.cvn', 'Old invoice.cvn']);
  expect(existsSync(join(dir, 'datasets', '.trash', 'Label.cvn'))).toBe(true);
  await expect.poll(() => card('Label').count()).toBe(0);
  const toast = page.getByTestId('toast').filter({ hasText: 'Label verwijderd' });
  await toast.getByRole('button', { name: 'Ongedaan maken' }).click();
  await expect.poll(reports).toEqual(['Invoice 2025.cvn', 'Kwartaal.cvn', 'Label.cvn', 'Old invoice.cvn']);
  await card('Label').waitFor();
});

test('templates in embed mode: three built-in starters and the shell\'s templates, read-only; a starter opens as a new report', async () => {
  await page.getByTestId('library-tab-templates').click();
  const starters = await page.getByTestId('library-starter').evaluateAll((cards) => cards.map((c) => c.getAttribute('data-id')));
  expect(starters).toEqual(['invoice', 'label', 'overview']);
  await expect.poll(() => page.getByTestId('library-template').evaluateAll((cards) => cards.map((c) => c.getAttribute('data-id'))))
    .toEqual(['Offerte']);
  for (const hidden of ['library-save-template', 'library-import-template', 'library-card-rename', 'library-card-delete', 'library-card-export']) {
    expect(await page.getByTestId(hidden).count(), hidden).toBe(0);
  }
  await page.locator('[data-testid="library-starter"][data-id="invoice"]').click();
  // Toasts leave on their own, so catch this one while it shows.
  await page.getByTestId('toast').filter({ hasText: 'Template geopend' }).first().waitFor();
  await expect.poll(() => page.getByTestId('library-dialog').count()).toBe(0);
  await expect.poll(() => page.getByTestId('report-name').textContent()).toBe('Factuur');
  // Opened, not stored: a starter looked at leaves no copy until it is saved or changed.
  expect(reports()).not.toContain('Factuur.cvn');
  await page.keyboard.press('Control+s');
  await expect.poll(reports).toContain('Factuur.cvn');
  expect(errors).toEqual([]);
});
