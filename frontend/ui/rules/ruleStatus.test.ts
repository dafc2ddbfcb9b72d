import { beforeEach, describe, expect, it } from 'vitest';
import { locale } from '../i18n/locale';
import { moveRule } from './ruleEdits';
import { ruleStatus, ruleStatusText, ruleStatuses, winningRule, type ExampleContext } from './ruleStatus';

const example: ExampleContext = { scope: { row: { qty: 4, amount: 50 }, params: {}, pageNum: 1, pageCount: 1 }, rowIndex: 2 };
const noRows: ExampleContext = { scope: { row: null }, rowIndex: 0 };

beforeEach(() => { locale.value = 'nl'; });

describe('ruleStatus', () => {
  it.each<[string, ExampleContext | undefined, string]>([
    ['qty >', example, 'Fout: '],
    ['SUM(amount) > 100', example, 'Onbeslist op canvas — de print past deze regel wél toe'],
    ['REPORT_COUNT() > 1', undefined, 'Onbeslist op canvas'],
    ['qty / 0 > 1', example, '#DIV/0! — '],
    ['qty > 3', example, 'Waar op de voorbeeldrij 3'],
    ['qty > 5', example, 'Onwaar op de voorbeeldrij 3'],
    ['false', noRows, 'Onwaar op de voorbeeldrij 1'],
    ['qty > 3', undefined, 'Syntaxis geldig'],
  ])('%s', (when, context, text) => {
    expect(ruleStatusText(ruleStatus(when, context))).toContain(text);
  });

  // Names are case-sensitive: only the aggregates as written make a rule undecided.
  it.each<[string, string]>([
    ['count > 2', 'Waar op de voorbeeldrij 1'],
    ['sum = 7', 'Waar op de voorbeeldrij 1'],
    ['Sum(count) > 1', '#NAME? — '],
    ['COUNT() > 1', 'Onbeslist op canvas'],
  ])('with fields named count and sum: %s', (when, text) => {
    const fields: ExampleContext = { scope: { row: { count: 3, sum: 7 } }, rowIndex: 0 };
    expect(ruleStatusText(ruleStatus(when, fields))).toContain(text);
  });

  it('explains an error value after its text', () => {
    const text = ruleStatusText(ruleStatus('qty / 0 > 1', example));
    expect(text.length).toBeGreaterThan('#DIV/0! — '.length);
  });

  it('lets the first rule that holds win; moving the second up makes it win', () => {
    const rules = [{ when: 'qty > 1', style: {} }, { when: 'amount = 50', style: {} }];
    const winner = (list: typeof rules) => list[winningRule(ruleStatuses(list, example))]?.when;
    expect(winner(rules)).toBe('qty > 1');
    expect(winner([...moveRule(rules, 1, -1)])).toBe('amount = 50');
    expect(winningRule(ruleStatuses([{ when: 'qty > 9', style: {} }], example))).toBe(-1);
  });
});
