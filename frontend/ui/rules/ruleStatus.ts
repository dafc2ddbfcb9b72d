// What the rules editor says about each conditional-style rule: a syntax error, undecided (it needs a
// total the canvas does not have), an error value, or whether it holds on the example row.

import {
  AGGREGATE_NAMES, ERROR_EXPLANATION_KEYS, evaluate, isErrorValue, isTruthy, parse, referencedNames,
  type ErrorText, type Scope,
} from '../../engine/expr';
import type { Condition } from '../../model/types';
import { translate } from '../i18n/translate';

export type RuleStatus =
  | { kind: 'syntax'; reason: string }
  | { kind: 'undecided' }
  | { kind: 'error'; error: ErrorText }
  | { kind: 'holds'; holds: boolean; rowNumber: number }
  | { kind: 'valid' };

/** Where rules are judged: the example scope and the clamped index of its row; absent without a document or element. */
export interface ExampleContext {
  scope: Scope;
  rowIndex: number;
}

// Names are case-sensitive: a field named `sum` is a field, not the aggregate SUM.
const AGGREGATES = new Set<string>(AGGREGATE_NAMES);

export function ruleStatus(when: string, example: ExampleContext | undefined): RuleStatus {
  const parsed = parse(when);
  if (!parsed.ok) return { kind: 'syntax', reason: parsed.error.message };
  if ([...referencedNames(when)].some(name => AGGREGATES.has(name))) return { kind: 'undecided' };
  if (!example) return { kind: 'valid' };
  const value = evaluate(when, example.scope);
  if (isErrorValue(value)) return { kind: 'error', error: value.text };
  return { kind: 'holds', holds: isTruthy(value), rowNumber: example.rowIndex + 1 };
}

/** The index of the first rule that holds on the example row, or -1. */
export function winningRule(statuses: readonly RuleStatus[]): number {
  return statuses.findIndex(status => status.kind === 'holds' && status.holds);
}

export function ruleStatusText(status: RuleStatus): string {
  switch (status.kind) {
    case 'syntax': return translate('expr.validateError', { reason: status.reason });
    case 'undecided': return translate('rules.undecided');
    case 'error': return `${status.error} — ${translate(ERROR_EXPLANATION_KEYS[status.error])}`;
    case 'holds': return translate(status.holds ? 'rules.row.win' : 'rules.row.noMatch', { n: status.rowNumber });
    case 'valid': return translate('expr.validateOk');
  }
}

export function isDanger(status: RuleStatus): boolean {
  return status.kind === 'syntax' || status.kind === 'error';
}

export function ruleStatuses(conditions: readonly Condition[], example: ExampleContext | undefined): RuleStatus[] {
  return conditions.map(condition => ruleStatus(condition.when, example));
}
