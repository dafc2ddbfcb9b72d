// The design page: the open report drawn at its paper size with every band stacked from the top margin,
// hidden ones included, and each visible element drawn by the renderer of its kind. Texts show their
// template as written, the way the designer reads them; styles and barcodes use the example row.

import { createStyleResolver, defaultParams } from '../../engine/layout';
import { rendererMap, type Op, type RenderContext } from '../../engine/render';
import { roundOp } from '../../engine/render/roundOp';
import type { Scope } from '../../engine/expr';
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
  const expressions = formulaTable(doc);

  const bands: DesignBand[] = [];
  const ops: Op[] = [];
  let top = marginPx(doc.page, 'top');
  for (const band of doc.bands) {
    bands.push({ band, top });
    for (const element of band.elements) {
      const renderer = renderers.get(element.kind);
      if (!element.visible || !renderer) continue;
      const scope: Scope = { row: exampleRow(doc, band, element, rowIndex), params, expressions, pageNum: 1, pageCount: 1, now };
      const style = resolveStyle(element.style, element.conditions, scope);
      const context: RenderContext = { x: left + element.x, y: top + element.y, style, scope, addAsset };
      for (const op of renderer(asWritten(element), context)) ops.push(roundOp(op));
    }
    top += band.height;
  }
  return { width, height, left, contentWidth, bands, ops, assets };
}

function formulaTable(doc: ReportDocument): Record<string, string> {
  return Object.fromEntries(doc.expressions.map(formula => [formula.name, formula.src]));
}

/** The element's dataset row at `rowIndex`, clamped into the rows; none when the dataset has no rows. */
function exampleRow(doc: ReportDocument, band: Band, element: ReportElement, rowIndex: number): Row | null {
  const id = element.binding?.dataset ?? band.dataset ?? doc.datasets[0]?.id;
  const rows = doc.datasets.find(dataset => dataset.id === id)?.rows ?? [];
  if (rows.length === 0) return null;
  return rows[Math.min(rows.length - 1, Math.max(0, rowIndex))];
}

// The text renderer evaluates templates; escaping the braces makes it print the template itself. An
// empty text of a bound element shows the field it prints.
function asWritten(element: ReportElement): ReportElement {
  if (element.kind !== 'text') return element;
  const own = element.props.text;
  const shown = typeof own === 'string' && own !== '' ? own : element.binding ? `{${element.binding.field}}` : '';
  return { ...element, props: { ...element.props, text: shown.replace(/[\\{}]/g, '\\$&') } };
}
