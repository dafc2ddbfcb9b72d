// Accessibility of the designer's screens: axe-core, injected from node_modules, runs on the designer, the
// library, the parameter dialog, the preview, the expression dialog and Help in the light and the dark
// theme. Serious and critical findings fail the test with the rule and the elements it names.
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { newDocument, type ReportDocument, type ReportElement } from '../../frontend/model';
import { openReportInDesigner, type OpenReport } from './support/openReport';
import { repoRoot } from './support/shell';

const AXE = join(repoRoot, 'frontend/node_modules/axe-core/axe.min.js');

// A text element for the expression dialog and a required parameter, so the preview asks for it first.
function auditedReport(): ReportDocument {
  const doc = structuredClone(newDocument('Toegankelijk', '2026-01-15T10:00:00Z'));
  doc.parameters.push({ id: 'p-year', name: 'year', label: 'Year', type: 'number', required: true });
  doc.bands.find((band) => band.type === 'detail')!.elements.push({
    id: 'text-a', name: 'text-a', kind: 'text', x: 0, y: 8, w: 160, h: 20, visible: true, locked: false,
    props: { text: 'Year {year}', wrap: false, canGrow: false },
  } as ReportElement);
  return doc;
}

let opened: OpenReport;
let page: Page;

beforeAll(async () => {
  opened = await openReportInDesigner(auditedReport(), { file: 'toegankelijk.cvn', locale: 'en-GB', viewport: { width: 1280, height: 840 } });
  page = opened.page;
  await page.addScriptTag({ path: AXE });
});

afterAll(async () => {
  expect(opened?.errors).toEqual([]);
  expect(await opened?.close()).toBe(0);
});

/** The serious and critical findings on the whole page, one line per rule with the elements it names. */
async function seriousFindings(): Promise<string[]> {
  return page.evaluate(async () => {
    const axe = (window as unknown as { axe: { run(context: Document): Promise<{ violations: Array<{
      id: string; impact?: string; nodes: Array<{ target: unknown[] }>;
    }> }> } }).axe;
    const { violations } = await axe.run(document);
    return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  });
}

// Each screen as a user reaches it from the designer, and how it is left again; in this order, since the
// parameter dialog leads into the preview.
const SCREENS: Array<[string, () => Promise<void>, () => Promise<void>]> = [
  ['designer', async () => {}, async () => {}],
  ['library', async () => {
    await page.getByTestId('toolbar-library').click();
    await page.locator('.library-dialog').waitFor();
    await page.getByTestId('library-card').first().waitFor();
  }, async () => {
    await page.keyboard.press('Escape');
    await page.locator('.library-dialog').waitFor({ state: 'detached' });
  }],
  ['parameter dialog', async () => {
    await page.getByTestId('toolbar-preview').click();
    // The first preview asks for the value; later ones remember it and are asked from the preview's bar.
    await page.locator('.params-dialog, .preview-sheet').first().waitFor();
    if (await page.locator('.params-dialog').count() === 0) await page.getByRole('button', { name: 'Parameters' }).click();
    await page.locator('.params-dialog').waitFor();
  }, async () => {
    await page.locator('.params-dialog input').fill('2026');
    await page.locator('.params-dialog').getByRole('button', { name: 'Render' }).click();
    await page.locator('.params-dialog').waitFor({ state: 'detached' });
  }],
  ['preview', async () => {
    await page.locator('.preview-sheet').first().waitFor();
  }, async () => {
    await page.keyboard.press('Escape');
    await page.locator('.preview-backdrop').waitFor({ state: 'detached' });
  }],
  ['expression dialog', async () => {
    await page.getByRole('tab', { name: 'Structure' }).click();
    await page.getByTestId('tree-element-text-a').click();
    await page.getByTestId('inspector-prop-text').getByTestId('expr-open').click();
    await page.getByTestId('expr-dialog').waitFor();
  }, async () => {
    await page.keyboard.press('Escape');
    await page.getByTestId('expr-dialog').waitFor({ state: 'detached' });
  }],
  ['Help', async () => {
    await page.getByTestId('toolbar-help').click();
    await page.getByTestId('help-screen').waitFor();
  }, async () => {
    await page.keyboard.press('Escape');
    await page.getByTestId('help-screen').waitFor({ state: 'detached' });
  }],
];

describe.each(['light', 'dark'])('the %s theme', (theme) => {
  beforeAll(async () => {
    await page.getByTestId('theme-picker').selectOption(theme);
  });

  test.each(SCREENS)('%s: no serious or critical findings', async (_, open, close) => {
    await open();
    try {
      expect(await seriousFindings()).toEqual([]);
    } finally {
      await close();
    }
  });
});
