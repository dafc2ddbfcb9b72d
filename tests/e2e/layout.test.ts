// The designer's layout at the window's least size and at a common laptop size, in Dutch, English and
// French: no visible label, tab or button shows its text cut off, and no two toolbar controls overlap.
// Checked with the report's inspector, an element's inspector (its style labels are the longest) and the
// library's templates (the "built-in" badge), over a grouped report whose band names are long.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { newDocument, type ReportDocument, type ReportElement } from '../../frontend/model';
import { openReportInDesigner, type OpenReport } from './support/openReport';

function groupedReport(): ReportDocument {
  const doc = structuredClone(newDocument('Layout', '2026-01-15T10:00:00Z'));
  doc.datasets.push({ id: 'sales', name: 'Sales', kind: 'manual', fields: [{ id: 'region', type: 'string' }], rows: [{ region: 'North' }] });
  const group = { level: 1, by: 'region', pairId: 'pair-region' };
  const band = (id: string, type: 'group-header' | 'group-footer') =>
    ({ id, type, height: 30, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, group: { ...group }, elements: [] });
  const detail = doc.bands.findIndex((b) => b.type === 'detail');
  doc.bands.splice(detail, 1, band('gh', 'group-header'), doc.bands[detail]!, band('gf', 'group-footer'));
  doc.bands[detail + 1]!.elements.push({
    id: 'text-a', name: 'text-a', kind: 'text', x: 0, y: 4, w: 160, h: 20, visible: true, locked: false,
    props: { text: '{region}', wrap: false, canGrow: false },
  } as ReportElement);
  return doc;
}

let opened: OpenReport;
let page: Page;

beforeAll(async () => {
  opened = await openReportInDesigner(groupedReport(), { file: 'layout.cvn', locale: 'en-GB', viewport: { width: 1280, height: 840 } });
  page = opened.page;
});

afterAll(async () => {
  expect(opened?.errors).toEqual([]);
  expect(await opened?.close()).toBe(0);
});

const TEXT_HOLDERS = 'button, label, [role="tab"], .insp-label, .insp-check-label, .band-name > span, .library-badge, .rail-tab';

/** The visible controls and labels whose text is wider than their box (1 px allowed), with that text. */
function cutTexts(): Promise<string[]> {
  return page.evaluate((selector) => [...document.querySelectorAll<HTMLElement>(selector)]
    .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden')
    .filter((e) => e.scrollWidth > e.clientWidth + 1)
    .map((e) => `${e.className || e.tagName}: "${e.textContent?.trim()}" ${e.scrollWidth} > ${e.clientWidth}`), TEXT_HOLDERS);
}

/** Pairs of toolbar controls whose boxes overlap by more than half a pixel each way. */
function toolbarOverlaps(): Promise<string[]> {
  return page.evaluate(() => {
    const controls = [...document.querySelectorAll<HTMLElement>('.toolbar > * button, .toolbar > button, .toolbar select, .brand-name, .toolbar-report')]
      .filter((e) => !e.closest('.toolbar-overflow-panel, .menu-list') && e.getClientRects().length > 0);
    const boxes = controls.map((e) => ({ name: e.getAttribute('aria-label') ?? e.textContent ?? e.className, box: e.getBoundingClientRect() }));
    const found: string[] = [];
    boxes.forEach((a, i) => boxes.slice(i + 1).forEach((b) => {
      const across = Math.min(a.box.right, b.box.right) - Math.max(a.box.left, b.box.left);
      const down = Math.min(a.box.bottom, b.box.bottom) - Math.max(a.box.top, b.box.top);
      if (across > 0.5 && down > 0.5) found.push(`${a.name} × ${b.name}`);
    }));
    const bar = document.querySelector('.toolbar')!.getBoundingClientRect();
    for (const { name, box } of boxes) if (box.right > bar.right + 0.5 || box.left < bar.left - 0.5) found.push(`${name} outside the bar`);
    return found;
  });
}

/** Picks the language at the wide size, where the picker is on the toolbar, then takes the size to check. */
async function showAt(language: string, size: { width: number; height: number }): Promise<void> {
  await page.setViewportSize({ width: 1280, height: 840 });
  await page.getByTestId('locale-picker').selectOption(language);
  await page.setViewportSize(size);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

const SIZES = [{ width: 960, height: 600 }, { width: 1280, height: 840 }];
const CASES = SIZES.flatMap((size) => ['nl', 'en', 'fr'].map((language) => [`${size.width}×${size.height}`, language, size] as const));

describe.each(CASES)('at %s in %s', (_, language, size) => {
  beforeAll(async () => {
    await showAt(language, size);
  });

  test('the toolbar\'s controls neither overlap nor leave the bar', async () => {
    expect(await toolbarOverlaps()).toEqual([]);
  });

  test('no text is cut in the report\'s inspector, an element\'s inspector or the library\'s templates', async () => {
    await page.getByTestId('canvas').click({ position: { x: 5, y: 5 } });
    await page.keyboard.press('Escape');
    expect(await cutTexts()).toEqual([]);
    await page.locator('.canvas-hit[data-element-id="text-a"]').click();
    await page.getByTestId('inspector-named-style').waitFor();
    expect(await cutTexts()).toEqual([]);
    await page.keyboard.press('Escape');
    await page.getByTestId('toolbar-library').click();
    await page.getByTestId('library-tab-templates').click();
    await page.getByTestId('library-starter').first().waitFor();
    try {
      expect(await cutTexts()).toEqual([]);
    } finally {
      await page.keyboard.press('Escape');
      await page.locator('.library-dialog').waitFor({ state: 'detached' });
    }
  });
});
