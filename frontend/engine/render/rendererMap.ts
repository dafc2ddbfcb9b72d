// The renderers of the registered element kinds, one per kind. The registry in the model holds each
// kind's label and defaults; this table is its drawing side, keyed by the same kinds.

import type { ElementKind } from '../../model/types';
import { renderBarcode } from './barcodeRenderer';
import { renderChart } from './chartRenderer';
import { renderImage, renderLine, renderShape } from './simpleRenderers';
import { renderText } from './textRenderer';
import type { Renderer } from './types';

const RENDERERS: Readonly<Record<ElementKind, Renderer>> = {
  text: renderText,
  image: renderImage,
  barcode: renderBarcode,
  line: renderLine,
  shape: renderShape,
  chart: renderChart,
};

/** Element kind → renderer: a fresh table, so callers may add to it. */
export function rendererMap(): Map<string, Renderer> {
  return new Map(Object.entries(RENDERERS));
}
