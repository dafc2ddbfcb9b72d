// The preview of a long report in the shell: every page gets its sheet at once, but only the pages in or
// near view are drawn; a page drawn late still counts every page; the print root holds the pages only
// while the browser prints; and the PDF action prints every page.
import { execFileSync } from 'node:child_process';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { renderReport } from '../../frontend/engine/render';
import { newDocument, type ReportDocument } from '../../frontend/model';
import { openReportInDesigner, type OpenReport } from './support/openReport';

function longReport(): ReportDocument {
  const doc = structuredClone(newDocument('Lange lijst', '2025-01-15T10:00:00Z'));
  doc.datasets.push({
    id: 'rows', name: 'Rijen', kind: 'manual', fields: [{ id: 'naam', type: 'string' }],
    rows: Array.from({ length: 2000 }, (_, i) => ({ naam: `Regel ${i + 1}` })),
  });
  const band = (type: string) => doc.bands.find((b) => b.type === type)!;
  band('detail').height = 40;
  band('detail').elements.push({ id: 'naam', kind: 'text', x: 0, y: 8, w: 300, h: 20, visible: true, locked: false, props: { text: '{naam}', wrap: false, canGrow: false } });
  band('page-footer').visible = true;
  band('page-footer').elements.push({ id: 'tel', kind: 'text', x: 0, y: 4, w: 300, h: 20, visible: true, locked: false, props: { text: 'Pagina {PAGENUM} van {PAGECOUNT}', wrap: false, canGrow: false } });
  return doc;
}

let opened: OpenReport;
let page: Page;
const doc = longReport();
let pageCount: number;

beforeAll(async () => {
  const rendered = renderReport(doc, { now: 0 });
  if (!rendered.ok) throw new Error(rendered.error.message);
  pageCount = rendered.value.manifest.pageCount;
  opened = await openReportInDesigner(doc, { file: 'lange-lijst.cvn', locale: 'nl-NL', viewport: { width: 1280, height: 900 } });
  page = opened.page;
});

afterAll(async () => {
  expect(await opened?.close()).toBe(0);
});

const drawnPages = () => page.locator('[data-testid="preview-pages"] .preview-sheet:has(.preview-page)')
  .evaluateAll((sheets) => sheets.map((sheet) => Number(sheet.getAttribute('data-page'))));

test('every page has its sheet, only those near the view are drawn, and scrolling draws the ones it reaches', async () => {
  expect(pageCount).toBeGreaterThan(50);
  await page.getByTestId('toolbar-preview').click();
  // The PDF action waits for every page.
  await expect.poll(() => page.getByRole('button', { name: 'PDF exporteren' }).isEnabled(), { timeout: 30_000 }).toBe(true);
  expect(await page.locator('[data-testid="preview-pages"] .preview-sheet').count()).toBe(pageCount);
  const first = await drawnPages();
  expect(first[0]).toBe(1);
  expect(first.length).toBeLessThanOrEqual(3);
  const pageOf = page.getByTestId('preview-page-of');
  expect(await pageOf.textContent()).toBe(`Pagina 1 van ${pageCount}`);

  await page.locator(`[data-testid="preview-pages"] .preview-sheet[data-page="${pageCount}"]`).scrollIntoViewIfNeeded();
  await expect.poll(drawnPages).toContain(pageCount);
  // The bar follows the page in view.
  await expect.poll(() => pageOf.textContent()).toBe(`Pagina ${pageCount} van ${pageCount}`);
  expect(await drawnPages()).not.toContain(1);
  const last = page.locator(`[data-testid="preview-pages"] .preview-sheet[data-page="${pageCount}"]`);
  expect(await last.innerText()).toContain(`Pagina ${pageCount} van ${pageCount}`);
  expect(opened.errors).toEqual([]);
});

test('the print root holds every page only while the browser prints', async () => {
  const printed = () => page.evaluate(() => document.querySelectorAll('#cvn-print-root .print-page').length);
  expect(await printed()).toBe(0);
  await page.evaluate(() => dispatchEvent(new Event('beforeprint')));
  expect(await printed()).toBe(pageCount);
  expect(await page.evaluate(() => document.querySelector('#cvn-print-root .print-page:last-child')?.textContent))
    .toContain(`Pagina ${pageCount} van ${pageCount}`);
  await page.evaluate(() => dispatchEvent(new Event('afterprint')));
  expect(await printed()).toBe(0);
});

test('the PDF action prints every page, also those never drawn on the screen', async () => {
  const [download] = await Promise.all([
    page.waitForEvent('download', { timeout: 60_000 }), page.getByRole('button', { name: 'PDF exporteren' }).click(),
  ]);
  const info = execFileSync('pdfinfo', [(await download.path())!], { encoding: 'utf8' });
  expect(Number(/^Pages:\s+(\d+)/m.exec(info)?.[1])).toBe(pageCount);
  expect(opened.errors).toEqual([]);
});
