// Help and About in the shell's window, by F1 and by their toolbar buttons, in English, Dutch and French;
// the status bar's pointer position in the report's unit and the selection count; the undo list's heading.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { newDocument, type ReportDocument, type ReportElement } from '../../frontend/model';
import { openReportInDesigner, type OpenReport } from './support/openReport';

function helpReport(): ReportDocument {
  const doc = structuredClone(newDocument('Help', '2026-01-15T10:00:00Z'));
  const detail = doc.bands.find((band) => band.type === 'detail')!;
  for (const [id, x] of [['text-a', 0], ['text-b', 100]] as const) {
    detail.elements.push({
      id, name: id, kind: 'text', x, y: 8, w: 80, h: 20, visible: true, locked: false, props: { text: id, wrap: false, canGrow: false },
    } as ReportElement);
  }
  return doc;
}

let opened: OpenReport;
let page: Page;

beforeAll(async () => {
  opened = await openReportInDesigner(helpReport(), { file: 'help.cvn', locale: 'en-GB', viewport: { width: 1280, height: 1000 } });
  page = opened.page;
});

afterAll(async () => {
  expect(opened?.errors).toEqual([]);
  expect(await opened?.close()).toBe(0);
});

const heading = (id: string) => page.getByTestId(id).getByRole('heading').first();
const cell = (id: string, text: string) => page.getByTestId(id).locator('tr', { hasText: text }).locator('td').last();

describe('Help and About', () => {
  test('English: F1 from the canvas opens Help with the error values and the shortcuts; Escape closes it', async () => {
    await page.getByTestId('canvas').focus();
    await page.keyboard.press('F1');
    await expect.poll(() => heading('help-screen').textContent()).toBe('Expression help');
    expect(await page.getByTestId('help-sentinels').locator('div', { hasText: '#DIV/0!' }).locator('dd').textContent()).toBe('Division by zero');
    expect(await cell('help-shortcuts', 'Ctrl+E').textContent()).toBe('Open expression editor');
    expect(await cell('help-shortcuts', 'F1').textContent()).toBe('Help');
    expect(await page.getByTestId('help-screen').textContent()).toContain('round(a[, d])');
    await page.keyboard.press('Escape');
    await page.getByTestId('help-screen').waitFor({ state: 'detached' });
  });

  test('Dutch: the toolbar button opens Help with the table\'s explanations; F1 works from a text field too', async () => {
    await page.getByTestId('locale-picker').selectOption('nl');
    expect(await page.getByTestId('toolbar-help').getAttribute('title')).toBe('Help (F1)');
    await page.getByTestId('toolbar-help').click();
    await expect.poll(() => heading('help-screen').textContent()).toBe('Help bij expressies');
    expect(await page.getByTestId('help-sentinels').locator('div', { hasText: '#CYCLE?' }).locator('dd').textContent())
      .toBe('Formule verwijst (indirect) naar zichzelf of is te diep genest (limiet 8)');
    expect(await cell('help-shortcuts', 'Escape').textContent()).toBe('Selectie opheffen');
    await page.getByTestId('help-close').click();
    await page.getByTestId('help-screen').waitFor({ state: 'detached' });
    await page.getByRole('tab', { name: 'Structuur' }).click();
    await page.getByTestId('tree-element-text-a').click();
    await page.getByTestId('inspector-prop-text').locator('textarea').focus();
    await page.keyboard.press('F1');
    await page.getByTestId('help-screen').waitFor();
    await page.keyboard.press('Escape');
    await page.getByTestId('help-screen').waitFor({ state: 'detached' });
  });

  test('French: About by its button names the version, the licence and the libraries with theirs', async () => {
    await page.getByTestId('locale-picker').selectOption('fr');
    await page.getByTestId('toolbar-about').click();
    await expect.poll(() => heading('about-screen').textContent()).toBe('À propos de Corvana');
    await expect.poll(() => page.getByTestId('about-version').textContent()).toMatch(/^Version \d+\.\d+\.\d+$/);
    expect(await page.getByTestId('about-screen').textContent()).toContain('Licence\u202f: pas encore publiée');
    expect(await cell('about-libraries', 'fflate').textContent()).toBe('MIT');
    expect(await cell('about-libraries', 'SQLite').textContent()).toBe('Public domain');
    await page.keyboard.press('Escape');
    await page.getByTestId('about-screen').waitFor({ state: 'detached' });
    await page.getByTestId('locale-picker').selectOption('en');
  });
});

describe('status bar and undo list', () => {
  test('the pointer over the page shows in millimetres; the selection is counted', async () => {
    const sheet = await page.getByTestId('sheet').boundingBox();
    await page.mouse.move(sheet!.x + 100, sheet!.y + 200);
    const readout = page.getByTestId('status-cursor');
    await expect.poll(() => readout.textContent()).toMatch(/^Cursor: [\d.]+ × [\d.]+ mm$/);
    const [x, y] = (await readout.textContent())!.replace('Cursor: ', '').replace(' mm', '').split(' × ').map(Number);
    expect(Math.abs(x - 26.46)).toBeLessThan(0.3);
    expect(Math.abs(y - 52.92)).toBeLessThan(0.3);
    await page.getByRole('tab', { name: 'Structure' }).click();
    await page.getByTestId('tree-element-text-a').click();
    await page.getByTestId('tree-element-text-b').click({ modifiers: ['Shift'] });
    await expect.poll(() => page.getByTestId('status-selected').textContent()).toBe('2 selected');
  });

  test('the undo list carries its heading above the steps', async () => {
    await page.getByTestId('canvas').focus();
    await page.keyboard.press('ArrowRight');
    await page.getByTestId('toolbar-history').click();
    const menu = page.getByRole('menu');
    expect(await menu.locator('.menu-heading').textContent()).toBe('Recent steps');
    expect(await menu.getByRole('menuitem').first().textContent()).toBe('Move element');
    await page.keyboard.press('Escape');
  });
});
