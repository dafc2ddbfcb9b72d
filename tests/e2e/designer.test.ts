// The designer end to end: in the shell's window (embed mode) it stores an untitled report in the shell's
// library once it changes, writes exports into the datasets folder, opens the report named on the command
// line, previews it and prints it to PDF, and follows the shell's language hook; an ordinary browser page
// talking to the shell gets every export as a download; in a plain browser it keeps its report in
// IndexedDB across a reload.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { renderReport } from '../../frontend/engine/render';
import { assetBytesOf, newDocument, writeContainer, type ReportDocument } from '../../frontend/model';
import { launchBrowser, startShell, type RunningShell } from './support/shell';
import { serveDist, type StaticSite } from './support/staticDist';

let browser: Browser;

beforeAll(async () => {
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
});

/** A page at `url`; `inWindow` gives it the page function the shell's desktop window installs. */
async function openPage(url: string, inWindow = false): Promise<{ page: Page; errors: string[] }> {
  // A Dutch browser, so the untitled report is "Naamloos rapport".
  const context = await browser.newContext({ locale: 'nl-NL', viewport: { width: 1280, height: 800 } });
  if (inWindow) await context.addInitScript(() => { (window as unknown as { pbPing(): unknown }).pbPing = () => Promise.resolve('{}'); });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  return { page, errors };
}

const reportName = (page: Page) => page.getByTestId('report-name');
const savedState = (page: Page) => page.locator('[data-testid="save-state"][data-state="saved"]');

async function waitFor(check: () => boolean, what: string, timeoutMs = 10_000): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  while (!check()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((wake) => setTimeout(wake, 50));
  }
}

const datasetFiles = (shell: RunningShell) => readdirSync(join(shell.dir, 'datasets')).filter((name) => !name.startsWith('.')).sort();

/** Sixty order lines over a bound detail band: several pages. */
function ordersReport(): ReportDocument {
  const doc = structuredClone(newDocument('Orders & lijnen', '2025-01-15T10:00:00Z'));
  doc.datasets.push({
    id: 'orders', name: 'Orders', kind: 'manual', fields: [{ id: 'nr', type: 'number' }, { id: 'klant', type: 'string' }],
    rows: Array.from({ length: 60 }, (_, i) => ({ nr: i + 1, klant: `Klant ${i + 1}` })),
  });
  const detail = doc.bands.find((band) => band.type === 'detail')!;
  detail.height = 40;
  detail.elements.push(
    { id: 'text-nr', kind: 'text', x: 0, y: 8, w: 80, h: 20, visible: true, locked: false, binding: { field: 'nr' }, props: { wrap: false, canGrow: false } },
    { id: 'text-klant', kind: 'text', x: 100, y: 8, w: 300, h: 20, visible: true, locked: false, props: { text: '{klant}', wrap: false, canGrow: false } },
  );
  return doc;
}

describe('in the shell', () => {
  let shell: RunningShell;

  beforeAll(async () => {
    shell = await startShell();
  });

  afterAll(async () => {
    expect(await shell?.stop()).toBe(0);
  });

  test('a start stores nothing until a change or save, exports land in the datasets folder, and the hooks switch language and theme', async () => {
    const first = await openPage(`${shell.url}/?embed=1`, true);
    await expect.poll(() => reportName(first.page).textContent()).toBe('Naamloos rapport');
    const second = await openPage(`${shell.url}/?embed=1`, true);
    await expect.poll(() => reportName(second.page).textContent()).toBe('Naamloos rapport');
    await second.page.getByTestId('toolbar-export').waitFor();
    expect(datasetFiles(shell)).toEqual([]);
    await second.page.keyboard.press('Control+s');
    await savedState(second.page).waitFor();
    expect(datasetFiles(shell)).toEqual(['Naamloos rapport.cvn']);

    // Exports land in the datasets folder and the message names the file; a container never takes a stored report's name.
    const exportAs = async (item: string, file: string) => {
      await second.page.getByTestId('toolbar-export').click();
      await second.page.getByRole('menuitem', { name: item, exact: true }).click();
      await waitFor(() => datasetFiles(shell).includes(file), file, 30_000);
      await second.page.getByText(new RegExp(`Opgeslagen als .*${file.replace('.', '\\.')}`)).waitFor();
    };
    await exportAs('Rapport downloaden (.cvn)', 'Naamloos rapport 2.cvn');
    await exportAs('Excel (gegevens)', 'Naamloos rapport.xlsx');
    await exportAs('PDF exporteren', 'Naamloos rapport.pdf');

    await second.page.evaluate(() => {
      const hooks = window as unknown as { desktopSetLocale(l: string): void; desktopSetTheme(t: string): void };
      hooks.desktopSetLocale('en');
      hooks.desktopSetTheme('dark');
      hooks.desktopSetLocale('de');
    });
    await expect.poll(() => second.page.getByTestId('toolbar-new').getAttribute('aria-label')).toBe('New report');
    expect(await second.page.evaluate(() => [document.documentElement.lang, document.documentElement.dataset.theme]))
      .toEqual(['en', 'dark']);
    // The preference watch reports the change to the shell.
    await expect.poll(() => second.page.evaluate(() => fetch('/api/prefs').then((r) => r.json())), { timeout: 5000 })
      .toMatchObject({ locale: 'en', theme: 'dark' });
    // The next window names its report in the shell's language, not the Dutch browser's.
    const third = await openPage(`${shell.url}/?embed=1`, true);
    await expect.poll(() => reportName(third.page).textContent()).toBe('Untitled report');
    expect([...first.errors, ...second.errors, ...third.errors]).toEqual([]);
  });

  test('the untitled report is drawn once, at the zoom that fits its page into the desk', async () => {
    const context = await browser.newContext({ locale: 'nl-NL', viewport: { width: 1280, height: 800 } });
    // Every width the sheet is given, from its first drawing on.
    await context.addInitScript(() => {
      const widths: string[] = [];
      (window as unknown as { sheetWidths: string[] }).sheetWidths = widths;
      new MutationObserver(() => {
        const width = document.querySelector<HTMLElement>('[data-testid="sheet"]')?.style.width;
        if (width && widths.at(-1) !== width) widths.push(width);
      }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['style'] });
    });
    const page = await context.newPage();
    await page.goto(`${shell.url}/?embed=1`);
    await expect.poll(() => reportName(page).textContent()).not.toBe('');
    // The fit is checked again in the next frames; it must hold.
    for (let frame = 0; frame < 3; frame++) await page.evaluate(() => new Promise(requestAnimationFrame));
    const widths = await page.evaluate(() => (window as unknown as { sheetWidths: string[] }).sheetWidths);
    expect(widths).toHaveLength(1);
    expect(parseFloat(widths[0]!)).toBeLessThan(794); // an A4 page at 100 % does not fit beside both panels
    await context.close();
  });

  test('an ordinary browser page gets every export as a download, and the datasets folder stays as it was', async () => {
    const { page, errors } = await openPage(`${shell.url}/`);
    await expect.poll(() => reportName(page).textContent()).toBe('Naamloos rapport');
    const before = datasetFiles(shell);
    const download = async (item: string) => {
      await page.getByTestId('toolbar-export').click();
      const [file] = await Promise.all([
        page.waitForEvent('download', { timeout: 30_000 }),
        page.getByRole('menuitem', { name: item, exact: true }).click(),
      ]);
      return { name: file.suggestedFilename(), bytes: readFileSync((await file.path())!) };
    };
    const cvn = await download('Rapport downloaden (.cvn)');
    expect([cvn.name, cvn.bytes.subarray(0, 2).toString()]).toEqual(['Naamloos rapport.cvn', 'PK']);
    for (const item of ['Excel (gegevens)', 'Excel (rapport)']) {
      const xlsx = await download(item);
      expect([xlsx.name, xlsx.bytes.subarray(0, 2).toString()]).toEqual(['Naamloos rapport.xlsx', 'PK']);
    }
    const pdf = await download('PDF exporteren');
    expect([pdf.name, pdf.bytes.subarray(0, 5).toString()]).toEqual(['Naamloos rapport.pdf', '%PDF-']);
    expect(datasetFiles(shell)).toEqual(before);
    expect(errors).toEqual([]);
  });
});

describe('with a report named on the command line', () => {
  let shell: RunningShell;
  let folder: string;
  const doc = ordersReport();

  beforeAll(async () => {
    folder = mkdtempSync(join(tmpdir(), 'corvana-e2e-report-'));
    const file = join(folder, 'orders.cvn');
    writeFileSync(file, writeContainer(doc, assetBytesOf(doc)));
    shell = await startShell({ args: [file] });
  });

  afterAll(async () => {
    expect(await shell?.stop()).toBe(0);
    rmSync(folder, { recursive: true, force: true });
  });

  test('open=1 opens it, the preview shows its pages and the PDF action prints them into the datasets folder', async () => {
    const { page, errors } = await openPage(`${shell.url}/?embed=1&open=1`, true);
    await expect.poll(() => reportName(page).textContent()).toBe(doc.meta.name);
    await page.getByText('Rapport geopend').waitFor();
    expect(new URL(page.url()).search).toBe('?embed=1');
    await waitFor(() => datasetFiles(shell).includes('Orders & lijnen.cvn'), 'the opened report in the library');

    const rendered = renderReport(doc, { now: 0 });
    if (!rendered.ok) throw new Error(rendered.error.message);
    const pageCount = rendered.value.manifest.pageCount;
    expect(pageCount).toBeGreaterThan(1);

    await page.getByTestId('toolbar-preview').click();
    await expect.poll(() => page.locator('.preview-sheet').count()).toBe(pageCount);
    expect(await page.locator('.preview-sheet').first().textContent()).toContain('Klant 1');

    await page.getByRole('button', { name: 'PDF exporteren' }).click();
    await page.getByText('PDF geëxporteerd').waitFor({ timeout: 30_000 });
    const pdf = join(shell.dir, 'datasets', 'Orders & lijnen.pdf');
    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    expect(Number(/^Pages:\s+(\d+)/m.exec(info)?.[1])).toBe(pageCount);
    expect(errors).toEqual([]);
  });
});

describe('in a plain browser', () => {
  let site: StaticSite;
  let url: string;

  beforeAll(async () => {
    site = await serveDist();
    url = site.url;
  });

  afterAll(async () => {
    await site?.close();
  });

  test('keeps the open report in IndexedDB and the panels in the tab across a reload', async () => {
    const { page, errors } = await openPage(url);
    await expect.poll(() => reportName(page).textContent()).toBe('Naamloos rapport');
    // Saving an untouched report stores it and downloads it.
    const [saved] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
    expect(saved.suggestedFilename()).toBe('Naamloos rapport.cvn');
    await savedState(page).waitFor();

    await page.getByTestId('toolbar-new').click();
    await page.getByText('Nieuw rapport aangemaakt').waitFor();
    await expect.poll(() => reportName(page).textContent()).toBe('Naamloos rapport 2');

    // Panel width and folding, by keyboard and toolbar, are kept for the tab.
    await page.getByTestId('rail-left-grip').focus();
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Shift+ArrowRight');
    await page.getByTestId('rail-right-fold').click();
    const panels = () => page.evaluate(() => [
      getComputedStyle(document.querySelector('[data-testid="rail-left"]')!).width,
      document.querySelector('[data-testid="rail-right"]')!.classList.contains('rail-collapsed'),
    ]);
    expect(await panels()).toEqual(['264px', true]);

    // Reopened rather than created again: a new one would be "Naamloos rapport 3".
    await page.reload();
    await expect.poll(() => reportName(page).textContent()).toBe('Naamloos rapport 2');
    expect(await page.evaluate(countStoredReports)).toBe(2);
    expect(await panels()).toEqual(['264px', true]);
    // No shell here: the PDF action is not offered.
    await page.getByTestId('toolbar-preview').click();
    await page.locator('.preview-sheet').first().waitFor();
    expect(await page.getByRole('button', { name: 'PDF exporteren' }).count()).toBe(0);
    expect(errors).toEqual([]);
  });
});

function countStoredReports(): Promise<number> {
  return new Promise((resolve, reject) => {
    const opened = indexedDB.open('corvana');
    opened.onerror = () => reject(opened.error);
    opened.onsuccess = () => {
      const count = opened.result.transaction('documents').objectStore('documents').count();
      count.onsuccess = () => resolve(count.result);
      count.onerror = () => reject(count.error);
    };
  });
}
