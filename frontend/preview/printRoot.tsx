// The hidden print root: the previewed pages once more, outside the application, with the style sheets
// that show only this root when the browser prints, one page per sheet at the first page's paper size.
// The root always follows the pages shown, but draws them only for the print itself (the print action,
// or the browser's own print command through "beforeprint") and lets them go afterwards: a long report
// would otherwise keep every page's boxes in the document while the user only looks at a few.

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

interface PrintContent { pages: readonly RenderedPage[]; resolveSource: ResolveSource; placeholderText: string }

const contents = new WeakMap<Document, PrintContent>();
const listening = new WeakSet<Document>();

/** Makes `pages` the ones the print root prints, creating the root and its style elements on first use. */
export function updatePrintRoot(pages: readonly RenderedPage[], resolveSource: ResolveSource, placeholderText: string,
  host: Document = document): void {
  styleElement(host, SHEET_ID).textContent = PRINT_SHEET;
  styleElement(host, PAGE_STYLE_ID).textContent = pageRule(pages);
  if (!host.getElementById(ROOT_ID)) {
    const root = host.createElement('div');
    root.id = ROOT_ID;
    root.setAttribute('aria-hidden', 'true');
    host.body.append(root);
  }
  if (!listening.has(host)) {
    listening.add(host);
    host.defaultView?.addEventListener('beforeprint', () => drawPrintPages(host));
    host.defaultView?.addEventListener('afterprint', () => clearPrintPages(host));
  }
  contents.set(host, { pages, resolveSource, placeholderText });
  // A print under way keeps showing what it prints.
  if (host.getElementById(ROOT_ID)!.childElementCount > 0) drawPrintPages(host);
}

/** Takes the print root and its style elements away again. */
export function removePrintRoot(host: Document = document): void {
  const root = host.getElementById(ROOT_ID);
  if (root) {
    render(null, root);
    root.remove();
  }
  contents.delete(host);
  host.getElementById(PAGE_STYLE_ID)?.remove();
  host.getElementById(SHEET_ID)?.remove();
}

/** The browser's own print of the print root, drawn for it. */
export function printPreview(): void {
  drawPrintPages(document);
  globalThis.print?.();
}

/** Draws the pages to print into the print root. */
export function drawPrintPages(host: Document = document): void {
  const root = host.getElementById(ROOT_ID);
  const content = contents.get(host);
  if (!root || !content) return;
  const { pages, resolveSource, placeholderText } = content;
  render(
    <>
      {pages.map((page, i) => (
        <RenderedPageView key={i} page={page} resolveSource={resolveSource} placeholderText={placeholderText} class="print-page" />
      ))}
    </>,
    root,
  );
}

function clearPrintPages(host: Document): void {
  const root = host.getElementById(ROOT_ID);
  if (root) render(null, root);
}

function styleElement(host: Document, id: string): HTMLElement {
  const existing = host.getElementById(id);
  if (existing) return existing;
  const style = host.createElement('style');
  style.id = id;
  host.head.append(style);
  return style;
}
