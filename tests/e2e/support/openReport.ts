// Opens a report in the designer the way a user does from the command line: the report is written as a
// .cvn file, the shell starts with it, and the page loads in embed mode with open=1. Page errors are
// collected for the test to check.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { assetBytesOf, writeContainer, type ReportDocument } from '../../../frontend/model';
import { launchBrowser, startShell, type RunningShell } from './shell';

export interface OpenReport {
  browser: Browser;
  shell: RunningShell;
  page: Page;
  errors: string[];
  /** Closes the browser, stops the shell (answering its exit code) and removes the report's folder. */
  close(): Promise<number | null>;
}

export async function openReportInDesigner(doc: ReportDocument, options: {
  file: string; locale: string; viewport?: { width: number; height: number };
}): Promise<OpenReport> {
  const folder = mkdtempSync(join(tmpdir(), 'corvana-e2e-'));
  const file = join(folder, options.file);
  writeFileSync(file, writeContainer(doc, assetBytesOf(doc)));
  const [browser, shell] = await Promise.all([launchBrowser(), startShell({ args: [file] })]);
  const context = await browser.newContext({ locale: options.locale, viewport: options.viewport ?? { width: 1280, height: 800 } });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${shell.url}/?embed=1&open=1`);
  await page.locator('[data-testid="report-name"]', { hasText: doc.meta.name }).waitFor();
  // A report opens fitted to the canvas; the tests measure the page at zoom 1, so they reset it once the
  // fit (a frame after the first paint) has been applied.
  await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
  await page.getByTestId('zoom-value').click();
  return {
    browser, shell, page, errors,
    async close() {
      await browser.close();
      const code = await shell.stop();
      rmSync(folder, { recursive: true, force: true });
      return code;
    },
  };
}
