// The standalone HTML document the shell prints to PDF: one fixed-size box per page holding its ops, the
// paper size from the first page, every image embedded as a data URL. Document text and every attribute
// value are escaped, so nothing in a report can change the document's structure.

import { escapeHtmlAttribute, escapeHtmlText } from './escapeHtml';
import { pdfSources } from './imageSources';
import { opsToHtml } from './opsToHtml';
import { pageRule } from './pageSize';
import { px } from './cssValues';
import type { HtmlBox, PageAssets, RenderedPage, ResolveSource } from './types';

export interface PrintInput { pages: readonly RenderedPage[]; assets: PageAssets; title: string }

/** The complete HTML text for printing `pages` to PDF, ending in a line feed. */
export function printDocument({ pages, assets, title }: PrintInput): string {
  const resolveSource = pdfSources(assets);
  const body = pages.map(page => pageHtml(page, resolveSource)).join('\n');
  const lines = [
    '<!doctype html>',
    '<html>',
    '<head>',
    '<meta charset="utf-8">',
    `<title>${escapeHtmlText(title)}</title>`,
    '<style>',
    pageRule(pages),
    'html, body { margin: 0; padding: 0; background: #fff }',
    '.cvn-print-page { position: relative; overflow: hidden; page-break-after: always; break-after: page }',
    '.cvn-print-page:last-child { page-break-after: auto; break-after: auto }',
    '.cvn-print-page img { display: block }',
    '</style>',
    '</head>',
    '<body>',
    ...(body === '' ? [] : [body]),
    '</body>',
    '</html>',
  ];
  return lines.join('\n') + '\n';
}

function pageHtml(page: RenderedPage, resolveSource: ResolveSource): string {
  const ops = page.ops.map(op => boxHtml(opsToHtml(op, resolveSource))).join('');
  return `<div class="cvn-print-page" style="width: ${px(page.width)}; height: ${px(page.height)}">${ops}</div>`;
}

// Classes are left out: they only mean something to the preview's own style sheet.
function boxHtml(box: HtmlBox): string {
  const style = styleText(box.style);
  switch (box.kind) {
    case 'div': return `<div style="${escapeHtmlAttribute(style)}">${escapeHtmlText(box.text ?? '')}</div>`;
    case 'img': return `<img style="${escapeHtmlAttribute(style)}" src="${escapeHtmlAttribute(box.src ?? '')}" alt="">`;
    case 'placeholder':
      return `<div style="${escapeHtmlAttribute(style + '; border: 1px dashed #999; box-sizing: border-box')}"></div>`;
  }
}

/** CSS declarations as "name: value" pairs in kebab-case, joined by "; ". */
export function styleText(style: Record<string, string>): string {
  return Object.entries(style).map(([name, value]) => `${kebabCase(name)}: ${value}`).join('; ');
}

function kebabCase(name: string): string {
  return name.replace(/[A-Z]/g, letter => '-' + letter.toLowerCase());
}
