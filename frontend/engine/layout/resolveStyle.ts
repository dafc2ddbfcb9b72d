// Style resolution: the defaults, then the element's named or inline style, then the style of its
// first condition that holds. Only the 14 style members are copied; a band's own style plays no part.

import type { Condition, ReportDocument, Style, StyleRef } from '../../model/types';
import { evaluate, isErrorValue, isTruthy, type Scope } from '../expr';
import type { ResolvedStyle } from './types';

export const STYLE_DEFAULTS: Readonly<ResolvedStyle> = {
  fontFamily: 'Arial',
  fontSize: 12,
  bold: false,
  italic: false,
  underline: false,
  color: '#000000',
  background: null,
  halign: 'left',
  valign: 'top',
  borderWidth: 0,
  borderColor: null,
  borderRadius: 0,
  padding: 0,
  lineHeight: 1.2,
};

const MEMBERS = Object.keys(STYLE_DEFAULTS) as (keyof ResolvedStyle & keyof Style)[];

/**
 * The complete style of an element. A string reference names a style of the document (an unknown id
 * adds nothing); conditions are evaluated in order in `scope`, and the first whose `when` gives a true,
 * non-error value adds its style.
 */
export function resolveStyle(
  document: Pick<ReportDocument, 'styles'>,
  styleRef: StyleRef | undefined,
  conditions: readonly Condition[] | undefined,
  scope: Scope,
): ResolvedStyle {
  return mergedStyle(document, styleRef, firstHolding(conditions, scope));
}

export type StyleResolver = (styleRef: StyleRef | undefined, conditions: readonly Condition[] | undefined, scope: Scope) => Readonly<ResolvedStyle>;

/**
 * `resolveStyle` for one layout or render: conditions are still evaluated in every scope, but each
 * pair of style reference and holding condition is merged once. The answers are shared, read-only by
 * type; not frozen, as a frozen object's shape is one the collector drops between renders too.
 */
export function createStyleResolver(document: Pick<ReportDocument, 'styles'>): StyleResolver {
  const merged = new Map<StyleRef | undefined, Map<Condition | undefined, Readonly<ResolvedStyle>>>();
  return (styleRef, conditions, scope) => {
    const holding = firstHolding(conditions, scope);
    let byCondition = merged.get(styleRef);
    if (!byCondition) merged.set(styleRef, (byCondition = new Map()));
    let style = byCondition.get(holding);
    if (!style) byCondition.set(holding, (style = mergedStyle(document, styleRef, holding)));
    return style;
  };
}

function firstHolding(conditions: readonly Condition[] | undefined, scope: Scope): Condition | undefined {
  return conditions?.find((condition) => holds(evaluate(condition.when, scope)));
}

function mergedStyle(document: Pick<ReportDocument, 'styles'>, styleRef: StyleRef | undefined, holding: Condition | undefined): ResolvedStyle {
  const base = typeof styleRef === 'string' ? document.styles.find((named) => named.id === styleRef) : styleRef;
  return mergeStyle(mergeStyle(copyOfDefaults(), base), holding?.style);
}

// Every resolved style starts as a copy made here, and the first copy is kept for good, so the
// copies' shape outlives every render. A shape no object has any more is dropped by the collector
// between renders and made anew by the next, and the renderers compiled for the old one started over
// each time.
let keptCopy: ResolvedStyle | undefined;

function copyOfDefaults(): ResolvedStyle {
  const copy = { ...STYLE_DEFAULTS };
  keptCopy ??= copy;
  return copy;
}

const holds = (value: ReturnType<typeof evaluate>) => !isErrorValue(value) && isTruthy(value);

// Copies the style members the patch has; named styles also carry `id` and `name`, which stay behind.
function mergeStyle(style: ResolvedStyle, patch: Style | undefined): ResolvedStyle {
  if (!patch) return style;
  const members = MEMBERS.filter((member) => patch[member] !== undefined).map((member) => [member, patch[member]]);
  return { ...style, ...Object.fromEntries(members) };
}
