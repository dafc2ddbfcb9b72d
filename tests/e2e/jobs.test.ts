// Jobs in the real shell and Chromium: a job posted to the shell opens in the viewer (whose PDF an ordinary
// browser downloads) and in the locked designer, the locked designer refuses data commands, and the Examples
// menu shows the report the shell opened from its command line.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { newDocument, writeContainer, type ReportDocument } from '../../frontend/model';
import { en } from '../../frontend/ui/i18n/en';
import { launchBrowser, startShell, type RunningShell } from './support/shell';

const NOW = '2026-01-10T09:00:00Z';
const box = { visible: true, locked: false };

/** A report that greets a parameter in its header and lists the names of its "people" rows. */
function greetingReport(): ReportDocument {
  const doc = newDocument('Kwartaal', NOW);
  doc.parameters = [{ id: 'p-who', name: 'who', type: 'string', defaultValue: 'iedereen', required: false }];
  doc.datasets = [{ id: 'people', name: 'Mensen', kind: 'manual', fields: [{ id: 'name', type: 'string' }], rows: [{ name: 'Oud' }] }];
  for (const band of doc.bands) {
    if (band.type === 'report-header') {
      band.elements.push({ id: 'hello', kind: 'text', x: 0, y: 0, w: 300, h: 20, ...box, props: { text: 'Welkom {$who}', wrap: true, canGrow: false } });
    }
    if (band.type === 'detail') {
      band.dataset = 'people';
      band.elements.push({ id: 'name', kind: 'text', x: 0, y: 0, w: 300, h: 20, ...box, binding: { field: 'name' }, props: { wrap: true, canGrow: false } });
    }
  }
  return doc;
}

const people = { id: 'people', name: 'Mensen', rowCount: 2, fields: [{ id: 'name', type: 'string' }], rows: [{ name: 'Ada' }, { name: 'Grace' }] };

let dir: string;
let shell: RunningShell;
let browser: Browser;

beforeAll(async () => {
  dir = mkdtempSync(join(tmpdir(), 'corvana-jobs-'));
  const report = join(dir, 'kwartaal.cvn');
  writeFileSync(report, writeContainer(greetingReport(), new Map()));
  shell = await startShell({ dir, args: [report] });
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  expect(await shell?.stop()).toBe(0);
  rmSync(dir, { recursive: true, force: true });
});

async function postJob(job: object): Promise<void> {
  const answer = await fetch(`${shell.url}/api/job`, { method: 'POST', body: JSON.stringify(job) });
  expect(await answer.json()).toEqual({ ok: true });
}

const pendingJob = async () => (await (await fetch(`${shell.url}/api/job`)).json()).job;

async function openPage(hash: string): Promise<Page> {
  const page = await browser.newPage();
  await page.addInitScript(() => localStorage.setItem('cvn-locale', 'en'));
  await page.goto(`${shell.url}/?embed=1${hash}`);
  return page;
}

const pagesText = async (page: Page) => {
  await page.waitForSelector('[data-testid=pages] .preview-page');
  return page.locator('[data-testid=pages]').innerText();
};

describe('a posted job', () => {
  test('opens in the viewer with its datasets and parameter values, and is acknowledged', async () => {
    await postJob({ mode: 'viewer', doc: greetingReport(), datasets: [people], params: { who: 'Corvana' } });
    const page = await openPage('#/viewer');
    const text = await pagesText(page);
    expect(text).toContain('Welkom Corvana');
    expect(text).toMatch(/Ada[\s\S]*Grace/);
    expect(text).not.toContain('Oud');
    expect(await page.locator('[data-testid=viewer-title]').innerText()).toBe('Kwartaal');
    expect(await pendingJob()).toBeNull();
    // An ordinary browser gets the PDF of what it shows as a download; nothing is written beside the shell.
    await expect.poll(() => page.getByRole('button', { name: en['viewer.pdf'] }).isEnabled()).toBe(true);
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: en['viewer.pdf'] }).click()]);
    const printed = execFileSync('pdftotext', [(await download.path())!, '-'], { encoding: 'utf8' });
    expect(printed).toContain('Welkom Corvana');
    expect(printed).toMatch(/Ada[\s\S]*Grace/);
    expect(readdirSync(dir, { recursive: true, encoding: 'utf8' }).filter((name) => name.endsWith('.pdf'))).toEqual([]);
    await page.close();
  });

  test('asks for a required parameter without a value before the viewer renders', async () => {
    const doc = greetingReport();
    doc.parameters = [{ id: 'p-who', name: 'who', type: 'string', required: true }];
    await postJob({ mode: 'viewer', doc, datasets: [], params: {} });
    const page = await openPage('#/viewer');
    const dialog = page.locator('.params-dialog');
    await dialog.locator('input').fill('Lovelace');
    await dialog.locator('button[type=submit]').click();
    expect(await pagesText(page)).toContain('Welkom Lovelace');
    await page.close();
  });

  test('opens in the locked designer, which allows layout work and offers no change to its data', async () => {
    await postJob({ mode: 'designer-locked', doc: greetingReport(), datasets: [], params: {} });
    const page = await openPage('#/designer-locked');
    await page.waitForFunction(() => document.querySelector('[data-testid=canvas]')?.textContent?.includes('Welkom iedereen'));
    expect(await page.locator('[data-testid=report-name]').innerText()).toBe('Kwartaal');
    await page.locator('[data-testid=rail-left] [role=tab]', { hasText: en['tabs.data'] }).click();
    const panel = page.locator('[data-testid=data-panel][data-locked=true]');
    expect(await panel.innerText()).toContain(en['locked.dataReadOnly']);
    expect(await panel.locator('[data-dataset=people]').count()).toBe(1);
    expect(await page.getByTestId('data-import').count()).toBe(0);
    expect(await pendingJob()).toBeNull();

    // Layout work goes on: a change to the report waits for a save.
    await page.locator('[data-testid=rail-left] [role=tab]', { hasText: en['tabs.structure'] }).click();
    await page.getByTestId('tree-element-hello').click();
    await page.keyboard.press('Delete');
    await page.locator('[data-testid=save-state][data-state=pending]').waitFor();
    // This designer never saves on its own: the change shows as unsaved, with the shortcut that saves it.
    expect(await page.locator('[data-testid=save-state]').textContent()).toBe(en['statusbar.saveHint']);
    expect(await page.locator('[data-testid=dirty]').textContent()).toBe(en['statusbar.dirty']);
    await page.close();
  });

  test('of the viewer is refused by the locked designer and stays pending', async () => {
    await postJob({ mode: 'viewer', doc: greetingReport(), datasets: [], params: {} });
    const page = await openPage('#/designer-locked');
    await page.waitForSelector('[data-error="locked.error.mode"]');
    expect(await pendingJob()).toMatchObject({ mode: 'viewer' });
    await page.close();
  });
});

test('the Examples menu shows the report from the command line in the viewer, which takes a later job on focus', async () => {
  const page = await openPage('');
  shell.send('menu 4');
  // The headless shell has no web view: the test runs the script the shell would have run in it.
  const script = (await shell.waitForLine('script: ')).slice('script: '.length);
  expect(script).toBe("location.hash = '#/viewer'");
  await shell.waitForLine('status: Voorbeeld: viewer (alleen weergeven)');
  await page.evaluate(script);
  const text = await pagesText(page);
  expect(text).toContain('Welkom iedereen');
  expect(text).toContain('Oud');
  expect(await pendingJob()).toBeNull();

  // Already on the viewer, the hash does not change again: the next job is taken when the window regains focus.
  await postJob({ mode: 'viewer', doc: greetingReport(), datasets: [people], params: { who: 'weer' } });
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  await page.waitForFunction(() => document.querySelector('[data-testid=pages]')?.textContent?.includes('Welkom weer'));
  expect(await pagesText(page)).toContain('Grace');
  expect(await pendingJob()).toBeNull();
  await page.close();
});

test('without a job the viewer offers the stored reports, and a picked one keeps its name in the address', async () => {
  const saved = await fetch(`${shell.url}/api/save?name=Kwartaal%20Q1`, { method: 'POST', body: JSON.stringify(greetingReport()) });
  expect(saved.status).toBe(200);
  const page = await openPage('#/viewer');
  await page.locator('.report-picker button', { hasText: 'Kwartaal Q1 · ' }).click();
  expect(await pagesText(page)).toContain('Welkom iedereen');
  expect(await page.evaluate(() => location.hash)).toBe('#/viewer?report=Kwartaal%20Q1');
  await page.close();
});
