// The standalone HTML document the shell prints to PDF: one fixed-size box per page holding its ops, the
// paper size from the first page, every image embedded as a data URL. The document stays lean, because the
// browser's time to print grows with every declaration it has to read: how an op looks (fonts, colours,
// alignment) becomes a class in the one style sheet, shared by every op that looks the same, and only where
// each op sits is written on the op itself. Document text and every attribute value are escaped, and the
// style sheet holds only values that passed the colour and number checks, so nothing in a report can change
// the document's structure.

import { escapeHtmlAttribute, escapeHtmlText } from './escapeHtml';
import { pdfSources } from './imageSources';
import { opParts } from './opsToHtml';
import { paintLayers } from './printLayers';
import { oneLineLook, printBox } from './printPlacement';
import { pageRule } from './pageSize';
import { px } from './cssValues';
import type { PageAssets, RenderedPage, ResolveSource } from './types';

export interface PrintInput { pages: readonly RenderedPage[]; assets: PageAssets; title: string }

const PLACEHOLDER_LOOK = 'border: 1px dashed #999; box-sizing: border-box';

/** The complete HTML text for printing `pages` to PDF, ending in a line feed. */
export function printDocument(input: PrintInput): string {
  const writer = leanWriter(pdfSources(input.assets));
  return writer.document(input, input.pages.map(writer.page));
}

/**
 * The same text as `printDocument`, built a slice of pages at a time with a pause for the event loop
 * between slices, so that a page that builds a long report's document stays responsive.
 */
export async function printDocumentInSlices(input: PrintInput, sliceMs = 16): Promise<string> {
  const writer = leanWriter(pdfSources(input.assets));
  const pages: string[] = [];
  let sliceStart = performance.now();
  for (const page of input.pages) {
    pages.push(writer.page(page));
    if (performance.now() - sliceStart >= sliceMs) {
      await new Promise(resolve => setTimeout(resolve, 0));
      sliceStart = performance.now();
    }
  }
  return writer.document(input, pages);
}

// Classes are named in the order their looks first appear: c0, c1, …
function leanWriter(resolveSource: ResolveSource) {
  const classes = new Map<string, string>();
  const rules: string[] = [];
  const sources = new Map<string, string>();

  function classOf(look: Record<string, string>, extra?: string, oneLine = false): string {
    const key = (oneLine ? '1' : '0') + (extra ?? '') + JSON.stringify(look);
    let name = classes.get(key);
    if (name === undefined) {
      name = `c${classes.size}`;
      classes.set(key, name);
      const declarations = [styleText(oneLine ? oneLineLook(look) : look), extra ?? ''].filter(text => text !== '').join('; ');
      rules.push(declarations === '' ? `.${name} {}` : `.${name} { ${declarations} }`);
    }
    return name;
  }

  function escapedSource(src: string): string {
    let escaped = sources.get(src);
    if (escaped === undefined) sources.set(src, escaped = escapeHtmlAttribute(src));
    return escaped;
  }

  function page(page: RenderedPage): string {
    const html = [`<div class="cvn-print-page" style="width: ${px(page.width)}; height: ${px(page.height)}">`];
    const layers = paintLayers(html);
    for (const op of page.ops) {
      const parts = opParts(op, resolveSource);
      const box = printBox(parts);
      layers.place(box);
      const place = box.placement === 'flow' ? box.style : geometryText({ position: 'absolute', ...parts.geometry });
      const look = parts.look;
      switch (parts.kind) {
        case 'div': html.push(`<div class="${classOf(look, undefined, box.oneLine)}" style="${place}">${textOf(parts.text ?? '')}</div>`); break;
        case 'img': html.push(`<img class="${classOf(look)}" style="${place}" src="${escapedSource(parts.src ?? '')}" alt="">`); break;
        case 'placeholder': html.push(`<div class="${classOf(look, PLACEHOLDER_LOOK)}" style="${place}"></div>`); break;
      }
    }
    layers.close();
    html.push('</div>');
    // Joined here, so the page is one flat text rather than a long chain of pieces to walk later.
    return html.join('');
  }

  function document({ pages, title }: PrintInput, pageTexts: readonly string[]): string {
    const lines = [
      '<!doctype html>',
      '<html>',
      '<head>',
      '<meta charset="utf-8">',
      `<title>${escapeHtmlText(title)}</title>`,
      '<style>',
      pageRule(pages),
      'html, body { margin: 0; padding: 0; background: #fff }',
      // Each page is laid out and painted apart from the others, and on screen only when in view, so the
      // browser lays out each page once, for print. (A body hidden on screen made printing build and lay out
      // every page twice: each print pass started from nothing.)
      '.cvn-print-page { position: relative; overflow: hidden; contain: strict; content-visibility: auto; page-break-after: always; break-after: page }',
      '.cvn-print-page:last-child { page-break-after: auto; break-after: auto }',
      '.cvn-print-page img { display: block }',
      // A box of no height must not let its margins fold into its neighbours'.
      ':where(.cvn-print-page div) { display: flow-root }',
      '.cvn-print-layer { position: relative; height: 0 }',
      ...rules,
      '</style>',
      '</head>',
      '<body>',
      ...pageTexts.length === 0 ? [] : [pageTexts.join('\n')],
      '</body>',
      '</html>',
    ];
    return lines.join('\n') + '\n';
  }

  return { page, document };
}

// Geometry holds only numbers with units and rotations made from numbers, so it needs no escaping.
function geometryText(geometry: Record<string, string>): string {
  let text = '';
  for (const name in geometry) text += `${text === '' ? '' : ';'}${cssName(name)}:${geometry[name]}`;
  return text;
}

function textOf(text: string): string {
  return /[&<>]/.test(text) ? escapeHtmlText(text) : text;
}

/** CSS declarations as "name: value" pairs in kebab-case, joined by "; ". */
export function styleText(style: Record<string, string>): string {
  return Object.entries(style).map(([name, value]) => `${cssName(name)}: ${value}`).join('; ');
}

const CSS_NAMES = new Map<string, string>();

// camelCase to kebab-case, worked out once for each name.
function cssName(name: string): string {
  let css = CSS_NAMES.get(name);
  if (css === undefined) CSS_NAMES.set(name, css = name.replace(/[A-Z]/g, letter => '-' + letter.toLowerCase()));
  return css;
}
