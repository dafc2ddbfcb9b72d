// The design page: the open report drawn at its paper size with every band stacked from the top margin,
// hidden ones included, and each visible element drawn by the renderer of its kind on the example row, so
// the page looks as it will print. A text the example row cannot answer (a parameter without a default, a
// broken formula) shows its template as written rather than an error value.

import { createStyleResolver, defaultParams, makeLookup } from '../../engine/layout';
import { rendererMap, type Op, type RenderContext } from '../../engine/render';
import { roundOp } from '../../engine/render/roundOp';
import { evaluate, interpolate, isErrorValue, splitTemplate, toText, type Scope } from '../../engine/expr';
import { marginPx, pageSizePx, type Band, type ReportDocument, type ReportElement, type Row } from '../../model';
import type { GeneratedAsset } from '../../preview';

export interface DesignBand {
  band: Band;
  /** Top edge on the page, in pixels. */
  top: number;
}

export interface DesignPage {
  width: number;
  height: number;
  /** The band area: from the left margin, as wide as the page minus both margins. */
  left: number;
  contentWidth: number;
  bands: DesignBand[];
  ops: Op[];
  assets: GeneratedAsset[];
}

/** The bands' places and the drawing of `doc`, for the row at `rowIndex` of each element's dataset. */
export function designPage(doc: ReportDocument, rowIndex = 0, now = Date.now()): DesignPage {
  const { width, height } = pageSizePx(doc.page);
  const left = marginPx(doc.page, 'left');
  const contentWidth = width - left - marginPx(doc.page, 'right');
  const renderers = rendererMap();
  const resolveStyle = createStyleResolver(doc);
  const assets: GeneratedAsset[] = [];
  const addAsset = (bytes: Uint8Array) => {
    const id = `da${assets.length + 1}`;
    assets.push({ id, bytes });
    return id;
  };
  const params = defaultParams(doc);
  const lookup = makeLookup(doc, null);
  const expressions = formulaTable(doc);

  const bands: DesignBand[] = [];
  const ops: Op[] = [];
  let top = marginPx(doc.page, 'top');
  for (const band of doc.bands) {
    bands.push({ band, top });
    for (const element of band.elements) {
      const renderer = renderers.get(element.kind);
      if (!element.visible || !renderer) continue;
      const rows = datasetRows(doc, band, element);
      const row = rows.length === 0 ? null : rows[Math.min(rows.length - 1, Math.max(0, rowIndex))];
      const exampleScope: Scope = { row, params, expressions, pageNum: 1, pageCount: 1, now };
      // Totals run over the whole dataset and lookups follow the example row, as near to print as one row gets.
      lookup.setCurrentRow(row);
      const scope: Scope = { ...exampleScope, aggregates: { scopeRows: rows, allRows: rows }, lookup };
      const style = resolveStyle(element.style, element.conditions, exampleScope);
      const context: RenderContext = { x: left + element.x, y: top + element.y, style, scope, addAsset };
      for (const op of renderer(shownElement(element, scope), context)) ops.push(roundOp(op));
    }
    top += band.height;
  }
  return { width, height, left, contentWidth, bands, ops, assets };
}

function formulaTable(doc: ReportDocument): Record<string, string> {
  return Object.fromEntries(doc.expressions.map(formula => [formula.name, formula.src]));
}

/** The rows of the element's dataset: its binding's, else its band's, else the report's first. */
function datasetRows(doc: ReportDocument, band: Band, element: ReportElement): readonly Row[] {
  const id = element.binding?.dataset ?? band.dataset ?? doc.datasets[0]?.id;
  return doc.datasets.find(dataset => dataset.id === id)?.rows ?? [];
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

/** Whether every expression of the template gives a value rather than an error on the example row. */
function answersOnRow(template: string, scope: Scope): boolean {
  const { segments, unterminated } = splitTemplate(template);
  return !unterminated && segments.every(segment => segment.kind !== 'expr' || !isErrorValue(evaluate(segment.src, scope)));
}
