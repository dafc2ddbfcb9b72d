import { beforeEach, describe, expect, it } from 'vitest';
import { STYLE_MEMBERS } from '../../model/registry';
import { locale } from '../i18n/locale';
import { addRule, moveRule, removeRule, setRuleWhen } from './ruleEdits';
import { markedMembers, overridableMembers, startingValue, styleSummary, toggleOverride } from './styleOverrides';

beforeEach(() => { locale.value = 'nl'; });

describe('style overrides', () => {
  it.each([
    ['bold', true], ['italic', true], ['underline', true], ['background', '#ffffff'], ['borderColor', '#000000'],
    ['fontFamily', 'Arial'], ['fontSize', 12], ['color', '#000000'], ['halign', 'left'], ['lineHeight', 1.2], ['padding', 0],
  ] as const)('%s starts as %s', (member, value) => {
    expect(startingValue(member)).toBe(value);
  });

  it('keeps a set value, removes a member turned off and writes members in the fixed order', () => {
    let style = toggleOverride({ padding: 4, color: '#ff0000' }, 'bold', true);
    style = toggleOverride(style, 'color', true);
    expect(Object.entries(style)).toEqual([['bold', true], ['color', '#ff0000'], ['padding', 4]]);
    expect(toggleOverride(style, 'bold', false)).toEqual({ color: '#ff0000', padding: 4 });
  });

  it('offers the kind’s style members, or all fourteen when it names none', () => {
    expect(overridableMembers('shape')).toEqual(['background', 'borderWidth', 'borderColor', 'borderRadius']);
    expect(overridableMembers('image')).toEqual(STYLE_MEMBERS);
  });

  it('summarises up to three labels, then an ellipsis; none reads as no overrides', () => {
    expect(styleSummary({})).toBe('Geen overrides');
    locale.value = 'en';
    expect(styleSummary({ lineHeight: 2, bold: true })).toBe('Bold, lineHeight');
    expect(styleSummary({ padding: 1, color: '#000000', fontSize: 9, italic: true })).toBe('Font size, Italic, Text colour…');
  });

  it('marks every member some rule overrides', () => {
    const rules = [{ when: 'a', style: { bold: true } }, { when: 'b', style: { padding: 2, bold: false } }];
    expect([...markedMembers(rules)].sort()).toEqual(['bold', 'padding']);
  });
});

describe('rule edits', () => {
  const rules = [{ when: 'a', style: {} }, { when: 'b', style: { bold: true } }];

  it('adds a false rule, removes, edits and swaps with a neighbour; a move past either end does nothing', () => {
    expect(addRule(rules)[2]).toEqual({ when: 'false', style: {} });
    expect(removeRule(rules, 0)).toEqual([rules[1]]);
    expect(setRuleWhen(rules, 1, 'c')[1]).toEqual({ when: 'c', style: { bold: true } });
    expect(moveRule(rules, 1, -1)).toEqual([rules[1], rules[0]]);
    expect(moveRule(rules, 0, -1)).toBe(rules);
    expect(moveRule(rules, 1, 1)).toBe(rules);
  });
});
