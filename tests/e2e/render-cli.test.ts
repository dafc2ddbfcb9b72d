// `corvana render` against the designer's own engine: the same report rendered by the built command to a
// PDF and by the engine in Node (the render the preview shows, with the parameters' defaults as its dialog
// offers them) gives the same page count, every page of the PDF holds exactly the characters of that page's
// text ops, and every word of its level text ops (pdftotext reads a rotated watermark letter by letter).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { renderReport } from '../../frontend/engine/render';
import { parseDocument, readContainer, type ReportDocument } from '../../frontend/model';
import { repoRoot } from './support/shell';

const corvana = process.env.CORVANA_BIN ?? join(repoRoot, 'build/corvana');
let dir: string;

beforeAll(() => {
  dir = mkdtempSync(join(tmpdir(), 'corvana-render-cli-'));
});

afterAll(() => rmSync(dir, { recursive: true, force: true }));

function openReference(file: string): ReportDocument {
  const bytes = readFileSync(file);
  if (file.endsWith('.json')) {
    const parsed = parseDocument(JSON.parse(bytes.toString('utf8')));
    if (!parsed.ok) throw new Error(parsed.error.message);
    return parsed.value;
  }
  const content = readContainer(new Uint8Array(bytes));
  if (!content.ok) throw new Error(content.error.message);
  return content.value.document;
}

const words = (text: string) => text.split(/\s+/).filter((word) => word !== '');
const characters = (text: string) => [...text.replace(/\s+/g, '')].sort();

/** The words of `wanted` that `found` does not hold as often as they are wanted. */
function holdsEvery(found: string[], wanted: string[]): string[] {
  const left = new Map<string, number>();
  for (const word of found) left.set(word, (left.get(word) ?? 0) + 1);
  return wanted.filter((word) => {
    const n = left.get(word) ?? 0;
    left.set(word, n - 1);
    return n <= 0;
  });
}

test.each([
  'frontend/templates/samples/invoice.cvn',
  'frontend/templates/samples/sales-analysis.cvn',
  'frontend/templates/samples/shipping-label.cvn',
  'frontend/templates/starters/label.json',
])('%s: same pages and texts as the engine in Node', (report) => {
  const file = join(repoRoot, report);
  const pdf = join(dir, 'out.pdf');
  execFileSync(corvana, ['render', file, '--pdf', pdf, '--quiet']);

  const doc = openReference(file);
  const params = Object.fromEntries(doc.parameters.map((p) => [p.name, p.defaultValue ?? null]));
  const rendered = renderReport(doc, { params, now: Date.now() });
  if (!rendered.ok) throw new Error(rendered.error.message);
  const pages = rendered.value.pages.pages;

  const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  expect(Number(/Pages:\s+(\d+)/.exec(info)?.[1])).toBe(pages.length);
  pages.forEach((page, index) => {
    const shown = execFileSync('pdftotext', ['-f', String(index + 1), '-l', String(index + 1), pdf, '-'], { encoding: 'utf8' });
    const texts = page.ops.flatMap((op) => (op.op === 'text' ? [op] : []));
    expect(characters(shown), `page ${index + 1}`).toEqual(characters(texts.map((op) => op.text).join('')));
    const level = texts.filter((op) => !op.rotation).flatMap((op) => words(op.text));
    expect(holdsEvery(words(shown), level), `page ${index + 1}: words not found`).toEqual([]);
  });
});
