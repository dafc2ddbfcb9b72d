// The renderers of the registered element kinds, one per kind, with the barcode renderer handed in: the
// design canvas brings its own, which fetches the QR encoder on first use. The registry in the model
// holds each kind's label and defaults; this table is its drawing side, keyed by the same kinds.

import type { ElementKind } from '../../model/types';
import { renderChart } from './chartRenderer';
import { renderImage, renderLine, renderShape } from './simpleRenderers';
import { renderText } from './textRenderer';
import type { Renderer } from './types';

/** Element kind → renderer: a fresh table, so callers may add to it. */
export function renderersWith(barcode: Renderer): Map<string, Renderer> {
  const renderers: Record<ElementKind, Renderer> = {
    text: renderText,
    image: renderImage,
    barcode,
    line: renderLine,
    shape: renderShape,
    chart: renderChart,
  };
  return new Map(Object.entries(renderers));
}
