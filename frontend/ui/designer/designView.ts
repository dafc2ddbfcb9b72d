// The design page: the open report drawn at its paper size with every band stacked from the top margin,
// hidden ones included, and each visible element drawn by the renderer of its kind on the example row, so
// the page looks as it will print. Each element keeps its own drawing, so the canvas can move one alone.
// A text the example row cannot answer (a parameter without a default, a broken formula) shows its
// template as written rather than an error value. Totals see the example row's group, as in print. Two
// things show here only, never in print: an empty unbound text draws a placeholder so it stays findable,
// and a text whose own text hides its bound field says so in a small note.

import { createStyleResolver, makeLookup } from '../../engine/layout';
import type { Op, RenderContext } from '../../engine/render';
import { renderersWith } from '../../engine/render/renderersWith';
import { roundOp } from '../../engine/render/roundOp';
import { styledText } from '../../engine/render/textRenderer';
import { evaluate, interpolate, isErrorValue, isTruthy, splitTemplate, toText, type Scope } from '../../engine/expr';
import { marginPx, pageSizePx, type Band, type ReportDocument, type ReportElement, type Row } from '../../model';
import type { GeneratedAsset } from '../../preview';
import { interfaceChartTexts } from '../../preview/chartTexts';
import { translate } from '../i18n/translate';
import { renderDesignBarcode } from './designBarcode';
import { exampleDataset, exampleGroupRows, exampleScope } from '../rules/exampleScope';

export interface DesignBand {
  band: Band;
  /** Top edge on the page, in pixels. */
  top: number;
  /** The band's print condition is false on the example row. */
  printWhenOff: boolean;
}

/** One visible element's drawing, in page pixels. */
export interface DesignDrawing {
  element: ReportElement;
  bandId: string;
  ops: Op[];
}

export interface DesignPage {
  width: number;
  height: number;
  /** The band area: from the left margin, as wide as the page minus both margins. */
  left: number;
  contentWidth: number;
  bands: DesignBand[];
  drawings: DesignDrawing[];
  ops: Op[];
  assets: GeneratedAsset[];
}

// A band's own scope is that of an unbound element in it: its dataset, else the report's first.
const UNBOUND = {} as ReportElement;

/** The bands' places and the drawing of `doc`, for the row at `rowIndex` of each element's dataset. */
export function designPage(doc: ReportDocument, rowIndex = 0, now = Date.now()): DesignPage {
  const { width, height } = pageSizePx(doc.page);
  const left = marginPx(doc.page, 'left');
  const contentWidth = width - left - marginPx(doc.page, 'right');
  const renderers = renderersWith(renderDesignBarcode);
  const resolveStyle = createStyleResolver(doc);
  const assets: GeneratedAsset[] = [];
  const addAsset = (bytes: Uint8Array) => {
    const id = `da${assets.length + 1}`;
    assets.push({ id, bytes });
    return id;
  };
  const lookup = makeLookup(doc, null);
  const chartTexts = interfaceChartTexts();
  // Grouping the example dataset is the dear part of a total's scope: once per band and dataset, not per element.
  const groupRowsSeen = new Map<Band, Map<readonly Row[], readonly Row[]>>();
  const totalsRows = (band: Band, rows: readonly Row[], scope: Scope): readonly Row[] => {
    let byRows = groupRowsSeen.get(band);
    if (!byRows) groupRowsSeen.set(band, byRows = new Map());
    let found = byRows.get(rows);
    if (!found) byRows.set(rows, found = exampleGroupRows(doc, band, rows, scope));
    return found;
  };

  const bands: DesignBand[] = [];
  const drawings: DesignDrawing[] = [];
  let top = marginPx(doc.page, 'top');
  for (const band of doc.bands) {
    bands.push({ band, top, printWhenOff: printWhenOff(doc, band, rowIndex) });
    for (const element of band.elements) {
      const renderer = renderers.get(element.kind);
      if (!element.visible || !renderer) continue;
      const rows = exampleDataset(doc, element, band)?.rows ?? [];
      const base: Scope = { ...exampleScope(doc, element, band, rowIndex), now };
      // Totals run over the example row's group and lookups follow the example row, as near to print as one row gets.
      lookup.setCurrentRow((base.row ?? null) as Row | null);
      const scope: Scope = { ...base, aggregates: { scopeRows: totalsRows(band, rows, base), allRows: rows }, lookup };
      const style = resolveStyle(element.style, element.conditions, base);
      // A chart over another dataset than the band's sees all of that dataset's rows, as in print.
      const rowsOfDataset = (id: string) => doc.datasets.find((dataset) => dataset.id === id && dataset.rows !== rows)?.rows ?? null;
      const context: RenderContext = {
        x: left + element.x, y: top + element.y, style, scope, addAsset, bandType: band.type, chartTexts, rowsOfDataset,
      };
      const ops = isEmptyText(element)
        ? renderer(placeholderText(element), { ...context, style: { ...style, color: PLACEHOLDER_GREY, italic: true } })
        : [...renderer(shownElement(element, scope), context), ...bindingNote(element, context)];
      drawings.push({ element, bandId: band.id, ops: ops.map(roundOp) });
    }
    top += band.height;
  }
  return { width, height, left, contentWidth, bands, drawings, ops: drawings.flatMap(d => d.ops), assets };
}

/** Whether the band's print condition gives false on the example row (an error value is no verdict). */
function printWhenOff(doc: ReportDocument, band: Band, rowIndex: number): boolean {
  if (band.printWhen === undefined || band.printWhen.trim() === '') return false;
  const verdict = evaluate(band.printWhen, exampleScope(doc, UNBOUND, band, rowIndex));
  return !isErrorValue(verdict) && !isTruthy(verdict);
}

// A text whose example value is an error, or empty while bound, shows its template as written: escaping
// the braces makes the renderer print the template itself.
function shownElement(element: ReportElement, scope: Scope): ReportElement {
  if (element.kind !== 'text') return element;
  const own = element.props.text;
  const template = typeof own === 'string' && own !== '' ? own : element.binding ? `{${element.binding.field}}` : '';
  if (template === '' || (answersOnRow(template, scope) && toText(interpolate(template, scope)) !== '')) return element;
  return { ...element, props: { ...element.props, text: template.replace(/[\\{}]/g, '\\$&') } };
}

const PLACEHOLDER_GREY = '#8a8a8a';

function isEmptyText(element: ReportElement): boolean {
  return element.kind === 'text' && (element.props.text ?? '') === '' && !element.binding;
}

// The placeholder's braces are escaped so the renderer prints it as it stands.
function placeholderText(element: ReportElement): ReportElement {
  if (element.kind !== 'text') return element;
  return { ...element, props: { ...element.props, text: translate('canvas.emptyText').replace(/[\\{}]/g, '\\$&') } };
}

/** A small note in the top right corner when the element's own text wins over its bound field. */
function bindingNote(element: ReportElement, { x, y, style }: RenderContext): Op[] {
  if (element.kind !== 'text' || !element.binding || (element.props.text ?? '') === '') return [];
  const note = translate('canvas.bindingUnused', { field: element.binding.field });
  const box = { x: x + 2, y: y + 1, w: Math.max(0, element.w - 4), h: 10 };
  return [styledText(note, box, { ...style, fontSize: 8, bold: false, italic: true, underline: false, color: PLACEHOLDER_GREY, halign: 'right', valign: 'top', lineHeight: 1.2 })];
}

/** Whether every expression of the template gives a value rather than an error on the example row. */
function answersOnRow(template: string, scope: Scope): boolean {
  const { segments, unterminated } = splitTemplate(template);
  return !unterminated && segments.every(segment => segment.kind !== 'expr' || !isErrorValue(evaluate(segment.src, scope)));
}
