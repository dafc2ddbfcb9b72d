// The import preview's headings as the user reads them: each field's type choice and its name.

import type { Locator } from 'playwright-core';

/** [type, name] per heading of the preview table `preview`. */
export function previewHeadings(preview: Locator): Promise<(string | undefined)[][]> {
  return preview.locator('thead th').evaluateAll(cells => cells.map(cell => {
    const choice = cell.querySelector('select');
    return [choice?.value, (cell.textContent ?? '').slice((choice?.textContent ?? '').length).trim()];
  }));
}
