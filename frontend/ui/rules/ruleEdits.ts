// Edits of an element's rule list. Each returns the whole new list (the store writes it in one
// "element.update"), or the same list when the edit changes nothing.

import type { Condition } from '../../model/types';

export const NEW_RULE: Readonly<Condition> = { when: 'false', style: {} };

export function addRule(rules: readonly Condition[]): Condition[] {
  return [...rules, { when: NEW_RULE.when, style: {} }];
}

export function removeRule(rules: readonly Condition[], index: number): Condition[] {
  return rules.filter((_, at) => at !== index);
}

/** Swaps the rule with its neighbour (-1 up, +1 down); past either end nothing moves. */
export function moveRule(rules: readonly Condition[], index: number, step: -1 | 1): readonly Condition[] {
  const other = index + step;
  if (index < 0 || index >= rules.length || other < 0 || other >= rules.length) return rules;
  const moved = [...rules];
  [moved[index], moved[other]] = [moved[other], moved[index]];
  return moved;
}

export function setRuleWhen(rules: readonly Condition[], index: number, when: string): Condition[] {
  return rules.map((rule, at) => (at === index ? { ...rule, when } : rule));
}

export function setRuleStyle(rules: readonly Condition[], index: number, style: Condition['style']): Condition[] {
  return rules.map((rule, at) => (at === index ? { ...rule, style } : rule));
}
