// A grouped report built from nothing, the way a user builds one: in the shell's window (embed mode) on an
// empty library, with clicks, drags and keys only. A CSV import, a group on region with its header bound
// to the field, detail texts, a barcode and a rule, a group total, a page header; then Ctrl+S, the preview
// and the PDF, each checked against what the user made. Then the preview's keys with a parameter dialog
// over it.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { assetBytesOf, newDocument, readContainer, writeContainer } from '../../frontend/model';
import { previewHeadings } from './support/importPreview';
import { launchBrowser, startShell, type RunningShell } from './support/shell';

// Sorted by region, since groups follow the rows as they come.
const CSV = [
  'region;customer;amount;order',
  'Noord;Jansen;1200;100001',
  'Noord;De Vries;300;100002',
  'Noord;Bakker;450.5;100003',
  'Oost;Visser;80;100004',
  'Oost;Smit;1500;100005',
  'Zuid;Mulder;220;100006',
  'Zuid;Bos;999;100007',
  'Zuid;Peters;31;100008',
].join('\n');

/** The totals per region as the group footer should print them. */
const TOTALS = { Noord: '1950.5', Oost: '1580', Zuid: '1250' };

let browser: Browser;
let shell: RunningShell;
let folder: string;
let page: Page;
const errors: string[] = [];
// Screens of each step, for looking at while the test is worked on.
const shots = process.env.CORVANA_SHOTS;
let shotCount = 0;

beforeAll(async () => {
  folder = mkdtempSync(join(tmpdir(), 'corvana-e2e-scratch-'));
  writeFileSync(join(folder, 'orders.csv'), CSV);
  [browser, shell] = await Promise.all([launchBrowser(), startShell()]);
  const context = await browser.newContext({ locale: 'nl-NL', viewport: { width: 1400, height: 900 } });
  page = await context.newPage();
  page.on('pageerror', (e) => errors.push(String(e)));
});

afterAll(async () => {
  await browser?.close();
  expect(await shell?.stop()).toBe(0);
  rmSync(folder, { recursive: true, force: true });
});

async function shot(name: string): Promise<void> {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, `${String(++shotCount).padStart(2, '0')}-${name}.png`) });
}

const tab = (name: string) => page.getByRole('tab', { name, exact: true });
const inspector = () => page.getByTestId('rail-right');
const band = (type: string) => page.locator(`.band[data-band-type="${type}"]`);
const treeBand = (type: string) => page.locator(`[data-testid^="tree-band-"]`).filter({ hasText: type });
const field = (id: string) => page.locator(`[data-dataset] [data-field="${id}"]`);
const toast = (text: string) => page.getByTestId('toast').filter({ hasText: text });

/** Drags a data panel field onto a band, `x` pixels in from the band's left edge. */
async function dropField(id: string, type: string, x: number): Promise<void> {
  const sheet = page.getByTestId('sheet');
  const [target, frame] = await Promise.all([band(type).boundingBox(), sheet.boundingBox()]);
  await field(id).dragTo(sheet, { targetPosition: { x: target!.x - frame!.x + x, y: target!.y - frame!.y + 8 } });
}

test('a grouped report from an empty document: import, design, save, preview and PDF', async () => {
  await page.goto(`${shell.url}/?embed=1`);
  await page.getByTestId('report-name').filter({ hasText: 'Naamloos rapport' }).waitFor();
  await shot('empty');

  // 1. The CSV through the import dialog's file chooser.
  await tab('Data').click();
  await page.getByTestId('data-import').click();
  const chooser = page.waitForEvent('filechooser');
  await page.locator('.dp-drop').click();
  await (await chooser).setFiles(join(folder, 'orders.csv'));
  await expect.poll(() => page.getByTestId('import-name').inputValue()).toBe('orders');
  const preview = page.getByTestId('import-preview');
  await expect.poll(() => previewHeadings(preview))
    .toEqual([['string', 'region'], ['string', 'customer'], ['number', 'amount'], ['number', 'order']]);
  await shot('import');
  await page.getByTestId('import-apply').click();
  await toast('Dataset orders toegevoegd').waitFor();
  await shot('imported');

  // 2. A group from the structure tree, on the field picked from its list; its header becomes the active band.
  await tab('Structuur').click();
  await page.getByTestId('tree-add-group').click();
  await page.getByRole('menu', { name: 'Groeperen op welk veld?' }).getByRole('menuitem', { name: 'region' }).click();
  const groupBy = inspector().getByRole('textbox', { name: 'Groeperen op' });
  await expect.poll(() => groupBy.inputValue()).toBe('region');
  expect(await treeBand('Groepskop').innerText()).toMatch(/^Groepskop · Groep 1 region\s+0$/);

  // A toolbox text lands in the active band; a click on a field binds it.
  await tab('Gereedschap').click();
  await page.getByTestId('toolbox-text').click();
  await tab('Data').click();
  await field('region').click();
  await toast('Veld gekoppeld: orders.region').waitFor();
  await shot('header-bound');

  // Fields dragged onto the detail band become texts that show them.
  await dropField('customer', 'detail', 10);
  await dropField('amount', 'detail', 220);
  await expect.poll(() => band('detail').locator('.canvas-hit').count()).toBe(2);
  await shot('detail-fields');

  // 3. A rule on the amount just dropped, which the inspector shows: bold above 1000.
  await inspector().getByRole('button', { name: 'Regel toevoegen' }).click();
  const when = inspector().getByTestId('rules-when-0').locator('input');
  await when.fill('amount > 1000');
  await when.press('Enter');
  await expect.poll(() => inspector().getByTestId('rules-status-0').textContent()).toBe('Waar op de voorbeeldrij 1');
  await inspector().getByRole('button', { name: 'Geen overrides' }).click();
  const overrides = page.getByRole('dialog', { name: 'Stijl van de regel' });
  await overrides.getByRole('checkbox', { name: 'Vet' }).check();
  await overrides.getByRole('button', { name: 'Toepassen' }).click();
  await expect.poll(() => inspector().getByTestId('rules-status-0').locator('xpath=..').textContent()).toContain('Vet');
  await shot('rule');

  // A barcode of the order number in the detail band, moved clear of the texts by its X field.
  await tab('Structuur').click();
  await treeBand('Detail').click();
  await tab('Gereedschap').click();
  await page.getByTestId('toolbox-barcode').click();
  const x = inspector().getByTestId('inspector-x');
  await x.fill('110');
  await x.press('Enter');
  const value = inspector().getByTestId('inspector-prop-value').locator('input');
  await value.fill('{order}');
  await value.press('Enter');
  await shot('barcode');

  // The group footer's total, typed with the help of the suggestion list.
  await tab('Structuur').click();
  await treeBand('Groepsvoet').click();
  await tab('Gereedschap').click();
  await page.getByTestId('toolbox-text').click();
  const total = inspector().getByTestId('inspector-prop-text').locator('textarea');
  await total.click();
  await total.pressSequentially('Totaal {SU');
  // Enter takes the highlighted suggestion.
  const highlighted = inspector().getByRole('listbox').locator('[aria-selected="true"] .suggest-label');
  await expect.poll(() => highlighted.textContent()).toMatch(/^SUM/);
  await total.press('Enter');
  await total.pressSequentially('amo');
  await expect.poll(() => highlighted.textContent()).toBe('amount');
  await total.press('Enter');
  await total.pressSequentially(')}');
  await expect.poll(() => total.inputValue()).toBe('Totaal {SUM(amount)}');
  await total.press('Control+Enter');
  await shot('footer-total');

  // The page header shows in a new report: it takes its page numbers at once. PAGENUM picked from the list
  // closes its brace, and the "}" typed after it out of habit is not doubled.
  await tab('Structuur').click();
  await treeBand('Paginakop').click();
  await tab('Gereedschap').click();
  await page.getByTestId('toolbox-text').click();
  const pageText = inspector().getByTestId('inspector-prop-text').locator('textarea');
  await pageText.click();
  await pageText.pressSequentially('Pagina {PA');
  await expect.poll(() => highlighted.textContent()).toBe('PAGENUM');
  await pageText.press('Enter');
  await pageText.pressSequentially('} van {PAGECOUNT}');
  await expect.poll(() => pageText.inputValue()).toBe('Pagina {PAGENUM} van {PAGECOUNT}');
  await shot('page-header');

  // 4. Ctrl+S stores it in the shell's library with everything made above, the text still being typed included.
  await page.keyboard.press('Control+s');
  await toast('Rapport opgeslagen').waitFor();

  // The tree tells the unnamed elements apart by what they show.
  await tab('Structuur').click();
  expect(await page.locator('[data-testid^="tree-element-"]').allInnerTexts()).toEqual([
    'Tekst Pagina {PAGENUM} van {PAGECOUNT}', 'Tekst region', 'Tekst {customer}', 'Tekst {amount}', 'Barcode {order}',
    'Tekst Totaal {SUM(amount)}',
  ]);
  const stored = join(shell.dir, 'datasets', 'Naamloos rapport.cvn');
  const read = readContainer(new Uint8Array(readFileSync(stored)));
  if (shots) writeFileSync(join(shots, 'report.cvn'), readFileSync(stored));
  if (!read.ok) throw new Error(read.error.message);
  const saved = read.value.document;
  const header = saved.bands.find((b) => b.type === 'group-header')!;
  const detail = saved.bands.find((b) => b.type === 'detail')!;
  expect(header.group?.by).toBe('region');
  expect(header.elements.map((e) => e.binding?.field)).toEqual(['region']);
  expect(detail.elements.map((e) => e.kind === 'barcode' ? e.props.value : e.kind === 'text' ? e.props.text : e.kind))
    .toEqual(['{customer}', '{amount}', '{order}']);
  expect(detail.elements[1].conditions).toEqual([{ when: 'amount > 1000', style: { bold: true } }]);
  const pageHeader = saved.bands.find((b) => b.type === 'page-header')!;
  expect(pageHeader.elements.map((e) => e.kind === 'text' && e.props.text)).toEqual(['Pagina {PAGENUM} van {PAGECOUNT}']);

  // A new report, then the saved one again from the library.
  await page.getByTestId('toolbar-new').click();
  await page.getByTestId('report-name').filter({ hasText: 'Naamloos rapport 2' }).waitFor();
  await page.getByTestId('toolbar-library').click();
  await page.locator('[data-testid="library-card"][aria-label="Naamloos rapport"]').dblclick();
  await page.getByTestId('report-name').filter({ hasText: /^Naamloos rapport$/ }).waitFor();
  await expect.poll(() => page.locator('.band[data-band-type="detail"] .canvas-hit').count()).toBe(3);
  await shot('reopened');

  // 5. The preview: each region once, its customers under it and its total after them.
  await page.getByTestId('toolbar-preview').click();
  const sheets = page.locator('.preview-sheet');
  await sheets.first().waitFor();
  await expect.poll(() => sheets.first().innerText()).toContain('Totaal');
  await shot('preview');
  // The keyboard is in the dialog, not on the toolbar behind it, and Tab goes round inside it.
  await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('Sluiten');
  for (let i = 0; i < 3; i++) await page.keyboard.press('Tab');
  expect(await page.evaluate(() => document.activeElement?.closest('.preview-dialog') !== null)).toBe(true);
  const text = (await sheets.allInnerTexts()).join('\n');
  expect(text).not.toMatch(/#(VALUE|REF|NAME|SYNTAX|TYPE|DIV\/0|CYCLE)[?!]/);
  const lines = text.split('\n').map((line) => line.trim()).filter(Boolean);
  const at = (line: string) => lines.indexOf(line);
  for (const [region, sum] of Object.entries(TOTALS)) {
    expect(lines.filter((line) => line === region)).toHaveLength(1);
    expect(at(`Totaal ${sum}`)).toBeGreaterThan(at(region));
  }
  expect(at('Jansen')).toBeGreaterThan(at('Noord'));
  expect(at('Jansen')).toBeLessThan(at('Oost'));
  expect(lines).toContain('Pagina 1 van 1');
  // The rule holds for 1200 and 1500 only.
  const weight = (amount: string) => sheets.getByText(amount, { exact: true }).evaluate((box) => getComputedStyle(box).fontWeight);
  expect(await Promise.all(['1200', '1500', '999'].map(weight))).toEqual(['700', '700', '400']);

  // 6. The PDF arrives as the browser's download and holds the totals.
  const [download] = await Promise.all([
    page.waitForEvent('download', { timeout: 30_000 }), page.getByRole('button', { name: 'PDF exporteren' }).click(),
  ]);
  const pdf = (await download.path())!;
  if (shots) writeFileSync(join(shots, 'report.pdf'), readFileSync(pdf));
  expect(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' })).toMatch(/^Pages:\s+1$/m);
  expect(execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' })).toContain('Totaal 1950.5');
  // Every order's barcode reads back from the printed page.
  const png = join(folder, 'page');
  execFileSync('pdftoppm', ['-r', '150', '-png', '-singlefile', pdf, png]);
  const codes = execFileSync('zbarimg', ['-q', '--raw', `${png}.png`], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  expect(codes.trim().split('\n').sort()).toEqual(CSV.split('\n').slice(1).map((row) => row.split(';')[3]));

  // Escape closes the preview and gives the focus back to the button that opened it.
  await page.keyboard.press('Escape');
  await expect.poll(() => page.locator('.preview-backdrop').count()).toBe(0);
  await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('data-testid'))).toBe('toolbar-preview');
  expect(errors).toEqual([]);
});

test('the parameter dialog over the preview has the keyboard; Escape leaves it alone and gives the focus back', async () => {
  const doc = structuredClone(newDocument('Jaaroverzicht', '2026-01-15T10:00:00Z'));
  doc.parameters.push({ id: 'p-jaar', name: 'jaar', type: 'number', required: true });
  writeFileSync(join(folder, 'jaar.cvn'), writeContainer(doc, assetBytesOf(doc)));
  await page.getByTestId('toolbar-library').click();
  const chooser = page.waitForEvent('filechooser');
  await page.getByTestId('library-import').click();
  await (await chooser).setFiles(join(folder, 'jaar.cvn'));
  await page.getByTestId('report-name').filter({ hasText: 'Jaaroverzicht' }).waitFor();

  const focused = () => page.evaluate(() => document.activeElement?.getAttribute('data-testid') ?? document.activeElement?.textContent);
  // A required parameter without a value: the dialog asks first, and its entry has the keys.
  await page.getByTestId('toolbar-preview').click();
  await page.locator('.params-dialog').waitFor();
  await page.keyboard.type('2025');
  await page.keyboard.press('Enter');
  await page.locator('.preview-sheet').first().waitFor();
  await expect.poll(focused).toBe('Sluiten');
  await page.getByRole('button', { name: 'Parameters' }).click();
  await page.locator('.params-dialog').waitFor();
  await page.keyboard.press('Escape');
  await expect.poll(() => page.locator('.params-dialog').count()).toBe(0);
  await expect.poll(focused).toBe('Parameters');
  expect(await page.locator('.preview-sheet').count()).toBe(1);
  await page.keyboard.press('Escape');
  await expect.poll(() => page.locator('.preview-backdrop').count()).toBe(0);
  await expect.poll(focused).toBe('toolbar-preview');
  expect(errors).toEqual([]);
});
