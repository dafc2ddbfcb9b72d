// The hidden print root: the previewed pages once more, outside the application, with the style sheets
// that show only this root when the browser prints, one page per sheet at the first page's paper size.

import { render } from 'preact';
import { pageRule } from './pageSize';
import { RenderedPageView } from './RenderedPageView';
import type { RenderedPage, ResolveSource } from './types';

const ROOT_ID = 'cvn-print-root';
const PAGE_STYLE_ID = 'cvn-print-page';
const SHEET_ID = 'cvn-print-sheet';

export const PRINT_SHEET = [
  `#${ROOT_ID} { display: none }`,
  '@media print {',
  `  body > :not(#${ROOT_ID}) { display: none !important }`,
  '  html, body { margin: 0; padding: 0; background: #fff }',
  `  #${ROOT_ID} { display: block }`,
  `  #${ROOT_ID} .print-page { page-break-after: always; break-after: page }`,
  `  #${ROOT_ID} .print-page:last-child { page-break-after: auto; break-after: auto }`,
  `  #${ROOT_ID} img { display: block }`,
  '}',
].join('\n');

/** Draws `pages` into the print root, creating the root and its style elements on first use. */
export function updatePrintRoot(pages: readonly RenderedPage[], resolveSource: ResolveSource, placeholderText: string,
  host: Document = document): void {
  styleElement(host, SHEET_ID).textContent = PRINT_SHEET;
  styleElement(host, PAGE_STYLE_ID).textContent = pageRule(pages);
  let root = host.getElementById(ROOT_ID);
  if (!root) {
    root = host.createElement('div');
    root.id = ROOT_ID;
    root.setAttribute('aria-hidden', 'true');
    host.body.append(root);
  }
  render(
    <>
      {pages.map((page, i) => (
        <RenderedPageView key={i} page={page} resolveSource={resolveSource} placeholderText={placeholderText} class="print-page" />
      ))}
    </>,
    root,
  );
}

/** Takes the print root and its style elements away again. */
export function removePrintRoot(host: Document = document): void {
  const root = host.getElementById(ROOT_ID);
  if (root) {
    render(null, root);
    root.remove();
  }
  host.getElementById(PAGE_STYLE_ID)?.remove();
  host.getElementById(SHEET_ID)?.remove();
}

/** The browser's own print of the print root. */
export function printPreview(): void {
  globalThis.print?.();
}

function styleElement(host: Document, id: string): HTMLElement {
  const existing = host.getElementById(id);
  if (existing) return existing;
  const style = host.createElement('style');
  style.id = id;
  host.head.append(style);
  return style;
}
