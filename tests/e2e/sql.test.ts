// A database source end to end: a SQLite file made by the test is added as a connection through the
// data panel, queried with a report parameter written as :name (picked from the suggestions), previewed
// and imported through the real shell; the stored report keeps the connection's name and the query, not
// the file's path; Refresh reads the file again, and without the connection keeps the rows.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { assetBytesOf, newDocument, readContainer, writeContainer } from '../../frontend/model';
import { launchBrowser, startShell, type RunningShell } from './support/shell';

let browser: Browser;
let shell: RunningShell;
let workDir: string;
let database: string;

const sqlite = (sql: string) => {
  const run = spawnSync('sqlite3', [database, sql], { encoding: 'utf8' });
  expect(run.status, run.stderr).toBe(0);
};

beforeAll(async () => {
  workDir = mkdtempSync(join(tmpdir(), 'corvana-sql-'));
  database = join(workDir, 'winkel.db');
  sqlite("CREATE TABLE orders (nr INTEGER, klant TEXT, bedrag REAL, land TEXT, besteld DATE);"
    + "INSERT INTO orders VALUES (1, 'Jansen', 12.5, 'NL', '2025-01-10'), (2, 'Peeters', 7, 'BE', '2025-01-11'),"
    + " (3, 'Smit', 30, 'NL', '2025-01-12');");
  const doc = structuredClone(newDocument('Winkel', '2025-01-15T10:00:00Z'));
  doc.parameters.push({ id: 'p-land', name: 'land', type: 'string', defaultValue: 'NL', required: false });
  const file = join(workDir, 'Winkel.cvn');
  writeFileSync(file, writeContainer(doc, assetBytesOf(doc)));
  shell = await startShell({ args: [file], env: { DBUS_SESSION_BUS_ADDRESS: '' } });
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  expect(await shell?.stop()).toBe(0);
  rmSync(workDir, { recursive: true, force: true });
});

const datasetNames = (page: Page) => page.locator('.dp-dataset-name').allTextContents();

function storedDocs(): string[] {
  const folder = join(shell.dir, 'datasets');
  return readdirSync(folder).filter(name => name.endsWith('.cvn')).map(name => {
    const read = readContainer(new Uint8Array(readFileSync(join(folder, name))));
    return read.ok ? JSON.stringify(read.value.document) : '';
  });
}

test('a SQLite query with a report parameter becomes a dataset that refreshes from the file', async () => {
  const page = await (await browser.newContext({ locale: 'nl-NL', viewport: { width: 1280, height: 900 } })).newPage();
  await page.goto(`${shell.url}/?embed=1&open=1`);
  await page.getByTestId('report-name').filter({ hasText: 'Winkel' }).waitFor();
  await page.locator('#tab-data').click();
  await page.getByTestId('data-import').click();
  await page.getByTestId('import-kind-sql').click();

  // No connection yet: the form to add one shows; a path that is no file is refused and nothing is kept.
  await page.getByTestId('sql-name').fill('winkel');
  await page.getByTestId('sql-path').fill(join(workDir, 'nope.db'));
  await page.getByTestId('sql-save-connection').click();
  await expect.poll(() => page.getByTestId('sql-connection-error').textContent()).toContain('path moet een bestaand bestand zijn');
  await page.getByTestId('sql-path').fill(database);
  await page.getByTestId('sql-save-connection').click();
  await expect.poll(() => page.getByTestId('sql-connection').inputValue()).toBe('winkel');

  // Typing ":" offers the report's parameters; picking one completes it.
  const query = page.getByTestId('sql-query');
  await query.fill('SELECT nr, klant, bedrag, besteld FROM orders WHERE land = :');
  await query.press('End');
  await page.getByTestId('sql-parameters').getByRole('button', { name: ':land' }).click();
  expect(await query.inputValue()).toBe('SELECT nr, klant, bedrag, besteld FROM orders WHERE land = :land');
  await query.pressSequentially(' ORDER BY nr');

  await page.getByTestId('sql-preview').click();
  const preview = page.getByTestId('sql-preview-table');
  // The table or the dialog's error, whichever comes: a refusal then fails with its own words.
  await preview.or(page.getByTestId('sql-error')).waitFor();
  expect(await page.getByTestId('sql-error').allTextContents()).toEqual([]);
  expect(await preview.locator('thead th').allTextContents()).toEqual(['# nr', 'Aa klant', '# bedrag', '◷ besteld']);
  expect(await preview.locator('tbody tr').count()).toBe(2);

  await page.getByTestId('sql-dataset-name').fill('Bestellingen');
  await page.getByTestId('sql-import').click();
  await expect.poll(() => datasetNames(page)).toContain('Bestellingen');
  const dataset = page.locator('[data-dataset]').filter({ hasText: 'Bestellingen' });
  expect(await dataset.locator('.dp-dataset-meta').textContent()).toBe('2 rijen');

  await expect.poll(() => storedDocs().some(text => text.includes('"kind":"sql"')), { timeout: 10_000 }).toBe(true);
  const stored = JSON.parse(storedDocs().find(text => text.includes('"kind":"sql"'))!);
  const saved = stored.datasets.find((d: { name: string }) => d.name === 'Bestellingen');
  expect(saved.source).toEqual({ kind: 'sql', connection: 'winkel', query: 'SELECT nr, klant, bedrag, besteld FROM orders WHERE land = :land ORDER BY nr', params: ['land'] });
  expect(saved.rows).toEqual([
    { nr: 1, klant: 'Jansen', bedrag: 12.5, besteld: '2025-01-10' }, { nr: 3, klant: 'Smit', bedrag: 30, besteld: '2025-01-12' },
  ]);
  expect(readFileSync(join(shell.dir, 'connections.json'), 'utf8')).toContain(database);

  // Refresh reads the file again with the parameter's value.
  sqlite("INSERT INTO orders VALUES (4, 'Visser', 5, 'NL', '2025-02-01');");
  const refresh = async () => {
    await dataset.getByTestId('dataset-menu').click();
    await page.getByRole('menuitem', { name: 'Verversen' }).click();
  };
  await refresh();
  await expect.poll(() => dataset.locator('.dp-dataset-meta').textContent()).toBe('3 rijen');

  // On a computer without the connection the refresh says so and the rows stay.
  const removed = await fetch(`${shell.url}/api/connections/winkel`, { method: 'DELETE' });
  expect(removed.status).toBe(200);
  await refresh();
  await expect.poll(() => page.getByTestId('toast').allTextContents())
    .toContain("Verbinding 'winkel' bestaat niet op deze computer; de bewaarde rijen blijven staan");
  expect(await dataset.locator('.dp-dataset-meta').textContent()).toBe('3 rijen');
});
