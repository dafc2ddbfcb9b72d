// The data panel end to end in the shell's window (embed mode): a CSV import is one undo step, a REST
// source on a local server is fetched through the shell's proxy with a bearer token that never reaches
// the stored report, a refresh asks for a token the page does not know, a click on a field binds it to
// the selected element and a field dragged onto a band becomes an element there.
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, type IncomingHttpHeaders, type Server } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { assetBytesOf, newDocument, readContainer, writeContainer, type ReportDocument } from '../../frontend/model';
import { previewHeadings } from './support/importPreview';
import { launchBrowser, startShell, type RunningShell } from './support/shell';

const TOKEN = 'tok-3f9a-geheim';

let browser: Browser;
let shell: RunningShell;
let source: Server;
let sourceUrl: string;
let workDir: string;
/** What the REST source serves and the headers of every request it saw. */
const served = { rows: [] as object[], requests: [] as IncomingHttpHeaders[] };

function ordersReport(): ReportDocument {
  const doc = structuredClone(newDocument('Orders', '2025-01-15T10:00:00Z'));
  // Stored without its token, as every report is: a refresh has to ask for it.
  doc.datasets.push({
    id: 'rest-secure', name: 'Beveiligd', kind: 'rest', fields: [{ id: 'id', type: 'number' }], rows: [],
    source: { kind: 'rest', baseUrl: sourceUrl, auth: 'bearer', rootPath: 'data.items', paging: 'none' },
  });
  doc.datasets.unshift({
    id: 'orders', name: 'Orders', kind: 'manual',
    fields: [{ id: 'nr', type: 'number' }, { id: 'klant', label: 'Klant naam', type: 'string' }],
    rows: [{ nr: 1, klant: 'Jansen' }, { nr: 2, klant: 'Smit' }],
  });
  doc.bands.find((band) => band.type === 'detail')!.elements.push({
    id: 'text-1', kind: 'text', x: 10, y: 8, w: 160, h: 20, visible: true, locked: false, props: { text: 'Hallo', wrap: false, canGrow: false },
  });
  return doc;
}

beforeAll(async () => {
  // A REST source that wants a bearer token and sends no CORS headers: only the shell's proxy can read it.
  source = createServer((request, response) => {
    served.requests.push(request.headers);
    if (request.headers.authorization !== `Bearer ${TOKEN}`) {
      response.writeHead(401, { 'content-type': 'application/json' }).end('{"error":"no"}');
      return;
    }
    response.writeHead(200, { 'content-type': 'application/json' }).end(JSON.stringify({ data: { items: served.rows } }));
  });
  await new Promise<void>((listening) => source.listen(0, '127.0.0.1', listening));
  const address = source.address();
  sourceUrl = `http://127.0.0.1:${typeof address === 'object' && address ? address.port : 0}/orders`;

  workDir = mkdtempSync(join(tmpdir(), 'corvana-data-'));
  const file = join(workDir, 'Orders.cvn');
  const doc = ordersReport();
  writeFileSync(file, writeContainer(doc, assetBytesOf(doc)));
  shell = await startShell({ args: [file] });
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  expect(await shell?.stop()).toBe(0);
  await new Promise((closed) => source?.close(closed));
  rmSync(workDir, { recursive: true, force: true });
});

async function openDataPanel(): Promise<Page> {
  const context = await browser.newContext({ locale: 'nl-NL', viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.goto(`${shell.url}/?embed=1&open=1`);
  await page.getByTestId('report-name').filter({ hasText: 'Orders' }).waitFor();
  await page.locator('#tab-data').click();
  await page.getByTestId('data-panel').waitFor();
  return page;
}

const datasetNames = (page: Page) => page.locator('.dp-dataset-name').allTextContents();
const toastTexts = (page: Page) => page.getByTestId('toast').allTextContents();

/** The report documents the shell has stored, as text. */
function storedDocTexts(): string[] {
  const folder = join(shell.dir, 'datasets');
  return readdirSync(folder).filter((name) => name.endsWith('.cvn')).map((name) => {
    const read = readContainer(new Uint8Array(readFileSync(join(folder, name))));
    return read.ok ? JSON.stringify(read.value.document) : '';
  });
}

describe('the data panel in the shell', () => {
  let page: Page;

  beforeAll(async () => {
    page = await openDataPanel();
  });

  test('a CSV import is one undo step: the dataset goes with Ctrl+Z and comes back with Ctrl+Y', async () => {
    await page.getByTestId('data-import').click();
    await page.getByTestId('import-name').fill('Klanten');
    await page.getByTestId('import-text').fill('Nr;Naam;Bedrag\n1;Jansen;12.5\n2;"De ""Boer""";7\n3;Smit;');
    await expect.poll(() => page.getByTestId('import-delimiter').locator('option').first().textContent()).toBe('Automatisch (;)');
    expect(await previewHeadings(page.getByTestId('import-preview'))).toEqual([['number', 'Nr'], ['string', 'Naam'], ['number', 'Bedrag']]);
    await page.getByTestId('import-apply').click();

    await expect.poll(() => datasetNames(page)).toEqual(['Orders', 'Beveiligd', 'Klanten']);
    expect(await toastTexts(page)).toContain('Dataset Klanten toegevoegd');
    expect(await page.locator('[data-dataset] .dp-dataset-meta').allTextContents()).toEqual(['2 rijen', '0 rijen', '3 rijen']);

    await page.keyboard.press('Control+z');
    await expect.poll(() => datasetNames(page)).toEqual(['Orders', 'Beveiligd']);
    await page.keyboard.press('Control+y');
    await expect.poll(() => datasetNames(page)).toEqual(['Orders', 'Beveiligd', 'Klanten']);
  });

  test('typing a number into a manual cell is one undo step, and the cell shows what is typed meanwhile', async () => {
    const openGrid = async () => {
      await page.locator('[data-dataset="orders"]').getByTestId('dataset-menu').click();
      await page.getByRole('menuitem', { name: 'Opgeslagen rijen' }).click();
      return page.getByTestId('grid').getByRole('textbox', { name: 'nr 1' });
    };
    let cell = await openGrid();
    await cell.selectText();
    await cell.pressSequentially('2.5');
    expect(await cell.inputValue()).toBe('2.5');
    await page.getByTestId('grid-dialog').getByRole('button', { name: 'Sluiten' }).click();
    await page.keyboard.press('Control+z');
    cell = await openGrid();
    expect(await cell.inputValue()).toBe('1');
    await page.keyboard.press('Escape');
  });

  test('a JSON text that holds no rows shows the error and adds nothing', async () => {
    await page.getByTestId('data-import').click();
    await page.getByTestId('import-kind-json').click();
    await page.getByTestId('import-text').fill('{"meta": 1}');
    expect(await page.getByTestId('import-error').textContent()).toBe('JSON is niet leesbaar');
    expect(await page.getByTestId('import-apply').isDisabled()).toBe(true);
    await page.keyboard.press('Escape');
    expect(await datasetNames(page)).toEqual(['Orders', 'Beveiligd', 'Klanten']);
  });

  test('Escape closes the REST wizard, also when the focus has left its fields', async () => {
    await page.getByTestId('data-add-rest').click();
    const wizard = page.getByTestId('rest-wizard');
    await page.getByTestId('wizard-url').fill(sourceUrl);
    await page.getByTestId('wizard-next').click();
    await wizard.locator('.dp-dialog-title').click();
    expect(await page.evaluate(() => document.activeElement === document.body)).toBe(true);
    await page.keyboard.press('Escape');
    await wizard.waitFor({ state: 'detached' });
    expect(await datasetNames(page)).toEqual(['Orders', 'Beveiligd', 'Klanten']);
  });

  test('a REST source is fetched through the proxy with the token, which the stored report never holds', async () => {
    served.rows = [
      { id: 1, customer: { name: 'Jansen' }, total: 12.5 },
      { id: 2, customer: { name: 'Smit' }, total: 7 },
      { id: 3, customer: { name: 'Visser' }, total: 30 },
    ];
    await page.getByTestId('data-add-rest').click();
    await page.getByTestId('wizard-url').fill(sourceUrl);
    await page.getByTestId('wizard-root-path').fill('data.items');
    await page.getByTestId('wizard-next').click();
    await page.getByTestId('wizard-auth').selectOption('bearer');
    await page.getByTestId('wizard-credential').fill(TOKEN);
    await page.getByTestId('wizard-next').click();

    const preview = page.getByTestId('wizard-preview');
    await preview.waitFor();
    expect(await preview.locator('thead th').allTextContents()).toEqual(['# id', 'Aa customer.name', '# total']);
    expect(await preview.locator('tbody tr').count()).toBe(3);

    await page.getByTestId('wizard-next').click();
    await page.getByTestId('wizard-mapping').getByRole('checkbox', { name: 'total' }).uncheck();
    await page.getByTestId('wizard-next').click();
    await page.getByTestId('wizard-name').fill('Orders API');
    await page.getByTestId('wizard-save').click();

    await expect.poll(() => datasetNames(page)).toEqual(['Orders', 'Beveiligd', 'Klanten', 'Orders API']);
    const dataset = page.locator('[data-dataset]').filter({ hasText: 'Orders API' });
    expect(await dataset.locator('.dp-field-name').allTextContents()).toEqual(['id', 'customer.name']);
    expect(served.requests.every((headers) => headers.authorization === `Bearer ${TOKEN}` && headers.origin === undefined)).toBe(true);
    await expect.poll(() => storedDocTexts().some((text) => text.includes('Orders API')), { timeout: 10_000 }).toBe(true);
    expect(storedDocTexts().some((text) => text.includes(TOKEN))).toBe(false);

    // The token typed in the wizard is remembered for this page: a refresh asks for nothing.
    served.rows = [...served.rows, { id: 4, customer: { name: 'Bakker' }, total: 1 }];
    await dataset.getByTestId('dataset-menu').click();
    await page.getByRole('menuitem', { name: 'Verversen' }).click();
    await expect.poll(() => dataset.locator('.dp-dataset-meta').textContent()).toBe('4 rijen');
    expect(await page.getByTestId('credential-dialog').count()).toBe(0);
  });

  test('refreshing a source whose token the report does not hold asks for it; a wrong one is refused by the server', async () => {
    const secure = page.locator('[data-dataset="rest-secure"]');
    const refresh = async () => {
      await secure.getByTestId('dataset-menu').click();
      await page.getByRole('menuitem', { name: 'Verversen' }).click();
    };
    await refresh();
    await page.getByTestId('credential-input').fill('fout');
    await page.getByTestId('credential-apply').click();
    await expect.poll(() => toastTexts(page)).toContain('Serverfout (HTTP)');
    expect(await secure.locator('.dp-dataset-meta').textContent()).toBe('0 rijen');

    // A refused token is not remembered, so the next refresh asks again.
    await refresh();
    await page.getByTestId('credential-input').fill(TOKEN);
    await page.getByTestId('credential-apply').click();
    await expect.poll(() => secure.locator('.dp-dataset-meta').textContent()).toBe('4 rijen');
    expect(await toastTexts(page)).toContain('Dataset Beveiligd ververst');
  });

  test('clicking a field binds it to the selected element; without a selection it only hints', async () => {
    const orders = page.locator('[data-dataset="orders"]');
    await orders.locator('[data-field="klant"]').click();
    await expect.poll(() => toastTexts(page)).toContain('Selecteer een element en klik een veld om te koppelen');

    await page.locator('[data-element-id="text-1"]').click();
    await page.locator('#tab-data').click();
    await orders.locator('[data-field="klant"]').click();
    await expect.poll(() => toastTexts(page)).toContain('Veld gekoppeld: Orders.Klant naam');
    expect(await orders.locator('[data-field="klant"]').getAttribute('aria-pressed')).toBe('true');
    expect(await page.getByTestId('data-binding').textContent()).toContain('Orders.Klant naam');
  });

  test('a field dragged onto a band becomes a new element there', async () => {
    const elements = page.locator('[data-element-id]');
    const before = await elements.count();
    const sheet = page.getByTestId('sheet');
    const [band, frame] = await Promise.all([page.locator('[data-band-type="detail"]').boundingBox(), sheet.boundingBox()]);
    await page.locator('[data-dataset="orders"] [data-field="nr"]').dragTo(sheet,
      { targetPosition: { x: band!.x - frame!.x + 300, y: band!.y - frame!.y + 10 } });
    await expect.poll(() => elements.count()).toBe(before + 1);
  });
});
