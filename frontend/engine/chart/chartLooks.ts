// The looks of one chart element, kept from one occurrence to the next: a chart in a group footer
// is drawn once per group with the same font, and writes mostly the same labels each time (legend
// entries, categories, ticks), so their widths are measured once per element.

import type { ChartProps } from '../../model/types';
import type { ResolvedStyle } from '../layout';
import type { TextLook } from './chartText';

// Widths remembered per look, bounded so charts of ever new labels do not grow it without end.
const REMEMBERED = 512;

export interface ChartLooks {
  /** Axis, legend and value labels. */
  look: TextLook;
  /** The title: bold and a fifth larger. */
  title: TextLook;
}

interface Kept extends ChartLooks {
  family: string;
  size: number;
  color: string;
}

const kept = new WeakMap<ChartProps, Kept>();

const lookOf = (family: ResolvedStyle['fontFamily'], size: number, bold: boolean, color: string): TextLook =>
  ({ font: { family, size, bold }, color, widths: new Map(), remembered: REMEMBERED });

/** The element's looks in `style`: the same objects while its font and colour stay the same. */
export function chartLooks(props: ChartProps, style: ResolvedStyle): ChartLooks {
  const { fontFamily, fontSize, color } = style;
  let looks = kept.get(props);
  if (looks === undefined || looks.family !== fontFamily || looks.size !== fontSize || looks.color !== color) {
    looks = {
      look: lookOf(fontFamily, fontSize, false, color),
      title: lookOf(fontFamily, fontSize * 1.2, true, color),
      family: fontFamily, size: fontSize, color,
    };
    kept.set(props, looks);
  }
  return looks;
}
