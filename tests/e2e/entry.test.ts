// The front end as the shell serves it: the entry page loads with its bundle in a
// real Chromium and finds the shell through its ping.
import { afterAll, beforeAll, expect, test } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchBrowser, startShell, type RunningShell } from './support/shell';

let shell: RunningShell;
let browser: Browser;

beforeAll(async () => {
  shell = await startShell();
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  expect(await shell?.stop()).toBe(0);
});

test('the entry page loads from the shell and sees it', async () => {
  const page = await browser.newPage();
  const failed: string[] = [];
  page.on('requestfailed', (r) => failed.push(r.url()));
  page.on('pageerror', (e) => failed.push(String(e)));
  const answer = await page.goto(`${shell.url}/?embed=1`);
  expect(answer?.status()).toBe(200);
  await page.waitForSelector('#app > *');
  expect(failed).toEqual([]);
  expect(await page.evaluate(() => fetch('/api/ping').then((r) => r.json()))).toEqual({
    ok: true, app: 'Corvana', version: '1.0.1',
  });
});
