// The full list of suggestions for a document position and its ranking against the typed word: exact
// prefix first, then prefix ignoring case, then containing it; ties keep the list's own order.

import { AGGREGATE_NAMES, FUNCTIONS } from '../../engine/expr';
import type { Band, ReportDocument, ReportElement } from '../../model';
import { signatureOf } from '../exprdialog/catalogue';
import { translate } from '../i18n/translate';
import type { SuggestionContext, SuggestionItem } from './types';

// The plain functions in the engine's own order; "if", "today" and "now" are not offered.
const FUNCTION_NAMES = [...FUNCTIONS.keys(), 'LOOKUP'];
const OPERATORS = ['+', '-', '*', '/', '%', '=', '<>', '<', '<=', '>', '>=', '&&', '||', 'not', 'and'];

/** Formulas, the fields of the dataset that applies at `element` in `band`, and parameters. */
export function suggestionContext(
  document: ReportDocument, element?: ReportElement, band?: Band,
): SuggestionContext {
  const datasetId = element?.binding?.dataset ?? band?.dataset ?? document.datasets[0]?.id;
  const dataset = document.datasets.find((candidate) => candidate.id === datasetId);
  return {
    formulas: document.expressions.map(({ name, src }) => ({ name, src })),
    fields: dataset?.fields.map((field) => field.id) ?? [],
    params: document.parameters.map((parameter) => parameter.name),
  };
}

/** Every suggestion for `context`, in the list's fixed order. */
export function allSuggestions(context: SuggestionContext): SuggestionItem[] {
  const call = (name: string, kind: 'function' | 'aggregate'): SuggestionItem =>
    ({ label: name, insert: name + '(', kind, caret: name.length + 1, signature: signatureOf(name), detail: translate(`fn.${name}`) });
  const bandOnly = ` (${translate('help.aggregateDetail')})`;
  return [
    ...context.formulas.map(({ name, src }) => ({ label: '@' + name, insert: '@' + name, kind: 'formula' as const, detail: src })),
    ...context.fields.map((id) => ({ label: id, insert: id, kind: 'field' as const })),
    ...context.params.map((name) => ({ label: '$' + name, insert: '$' + name, kind: 'param' as const })),
    ...['PAGENUM', 'PAGECOUNT'].map((name) => ({ label: name, insert: name, kind: 'constant' as const, detail: translate(`expr.const.${name}`) })),
    ...FUNCTION_NAMES.map((name) => call(name, 'function')),
    ...AGGREGATE_NAMES.map((name) => { const item = call(name, 'aggregate'); return { ...item, detail: item.detail + bandOnly }; }),
    ...OPERATORS.map((op) => ({ label: op, insert: op, kind: 'operator' as const })),
  ];
}

function tier(label: string, prefix: string): number | undefined {
  if (label.startsWith(prefix)) return 0;
  const lower = label.toLowerCase();
  const wanted = prefix.toLowerCase();
  if (lower.startsWith(wanted)) return 1;
  return lower.includes(wanted) ? 2 : undefined;
}

/** The items matching `prefix`, best first; all of them when it is empty. */
export function suggestions(prefix: string, context: SuggestionContext): SuggestionItem[] {
  return allSuggestions(context)
    .map((item, place) => ({ item, place, tier: tier(item.label, prefix) }))
    .filter((ranked): ranked is typeof ranked & { tier: number } => ranked.tier !== undefined)
    .sort((a, b) => a.tier - b.tier || a.place - b.place)
    .map((ranked) => ranked.item);
}

/** How many suggestions the list shows. */
export const SHOWN_SUGGESTIONS = 8;
