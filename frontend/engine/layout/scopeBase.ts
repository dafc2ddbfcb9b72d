// What every band scope of one layout or render shares: the parameter values (the parameters'
// defaults when the caller gives none), the formula table, one fixed instant, one lookup and one
// memo of aggregate folds.

import type { ReportDocument, Scalar } from '../../model/types';
import { createAggregateMemo } from '../expr';
import type { ScopeBase } from './bandScope';
import { makeLookup, type Lookup } from './makeLookup';
import type { LayoutOptions } from './types';

export function defaultParams(document: Pick<ReportDocument, 'parameters'>): Record<string, Scalar> {
  const params: Record<string, Scalar> = {};
  for (const parameter of document.parameters) {
    if (parameter.defaultValue !== undefined) params[parameter.name] = parameter.defaultValue;
  }
  return params;
}

export function scopeBase(document: ReportDocument, options: LayoutOptions): ScopeBase & { lookup: Lookup } {
  const expressions: Record<string, string> = {};
  for (const formula of document.expressions) expressions[formula.name] = formula.src;
  const now = options.now ?? Date.now();
  return {
    params: options.params ?? defaultParams(document),
    expressions,
    now: typeof now === 'number' ? now : now.getTime(),
    lookup: makeLookup(document, null),
    aggregateMemo: createAggregateMemo(),
    ...(document.locale ? { reportLocale: document.locale } : {}),
  };
}
