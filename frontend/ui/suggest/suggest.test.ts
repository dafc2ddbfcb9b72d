import { describe, expect, test } from 'vitest';
import { locale } from '../i18n/locale';
import { sampleDocument } from '../../model/testFixtures';
import { repeatsClosingBrace } from './overtype';
import { pickSuggestion } from './pick';
import { wrapIndex } from './SuggestInput';
import { SHOWN_SUGGESTIONS, suggestionContext, suggestions } from './suggestions';
import type { SuggestionContext, SuggestionItem } from './types';
import { wordAtCaret } from './wordAtCaret';

const context: SuggestionContext = { formulas: [{ name: 'sum2', src: '1 + 1' }], fields: ['subtotal', 'qty'], params: ['klant'] };
const item = (label: string) => suggestions('', context).find((candidate) => candidate.label === label)!;

describe('wordAtCaret', () => {
  test.each([
    ['a + qty', 'plain', { prefix: 'qty', replaceStart: 4 }],
    ['x($kl', 'plain', { prefix: '$kl', replaceStart: 2 }],
    ['@fx.a', 'plain', { prefix: '@fx.a', replaceStart: 0 }],
    ['a + ', 'plain', undefined],
    ["'q", 'plain', undefined],
    ['"q', 'plain', undefined],
    ['Total: {q', 'template', { prefix: 'q', replaceStart: 8 }],
    ['Total: {', 'template', { prefix: '', replaceStart: 8 }],
    ['{SUM(q', 'template', { prefix: 'q', replaceStart: 5 }],
    ["{'q", 'template', undefined],
    ['\\{q', 'template', undefined],
    ['\\\\{q', 'template', { prefix: 'q', replaceStart: 3 }],
    ['{a} q', 'template', undefined],
    ['plain q', 'template', undefined],
  ] as const)('%j in %s mode', (text, mode, want) => expect(wordAtCaret(text, text.length, mode)).toEqual(want));
});

describe('ranking', () => {
  test('exact prefix, then prefix ignoring case, then containing', () => {
    expect(suggestions('su', context).map((s) => s.label).slice(0, 3)).toEqual(['subtotal', 'SUM', '@sum2']);
  });
  test('an empty prefix gives the full list, formulas first', () => {
    expect(suggestions('', context).slice(0, SHOWN_SUGGESTIONS).map((s) => s.label))
      .toEqual(['@sum2', 'subtotal', 'qty', '$klant', 'PAGENUM', 'PAGECOUNT', 'min', 'max']);
  });
  test('nothing matching gives nothing', () => expect(suggestions('zz', context)).toEqual([]));
  test('calls put the caret after their parenthesis and show their signature and what they do', () => {
    expect(item('SUM')).toEqual({
      label: 'SUM', insert: 'SUM(', kind: 'aggregate', caret: 4, signature: 'SUM(x)', detail: 'Som over de groep (alleen in bandcontext)',
    });
    expect(item('LOOKUP')).toMatchObject({ insert: 'LOOKUP(', kind: 'function', caret: 7, signature: 'LOOKUP(relation, field)' });
    expect(item('PAGENUM').detail).toBeTruthy();
  });
  test('descriptions follow the interface language', () => {
    locale.value = 'en';
    try {
      expect(item('RSUM').detail).toBe('Running sum up to this row (band context only)');
      expect(item('round').detail).toBe('Round to d decimals (default 0)');
    } finally {
      locale.value = 'nl';
    }
  });
});

test('context takes the element binding, else the band dataset, else the first dataset', () => {
  const document = sampleDocument();
  const detail = document.bands.find((band) => band.type === 'detail')!;
  expect(suggestionContext(document).fields).toEqual(['nr', 'klant']);
  expect(suggestionContext(document, undefined, { ...detail, dataset: 'lines' }).fields).toEqual(['order']);
  const bound = { ...detail.elements[0]!, binding: { dataset: 'lines', field: 'order' } } as typeof detail.elements[0];
  expect(suggestionContext(document, bound, detail).fields).toEqual(['order']);
  expect(suggestionContext(document).formulas).toEqual([{ name: 'total', src: '1 + 1' }]);
  expect(suggestionContext(document).params).toEqual(['klant']);
});

describe('picking', () => {
  // A "|" in the text marks the caret, before and after.
  const pick = (marked: string, label: string, mode: 'plain' | 'template') => {
    const caret = marked.includes('|') ? marked.indexOf('|') : marked.length;
    const text = marked.replace('|', '');
    const word = wordAtCaret(text, caret, mode)!;
    const result = pickSuggestion(text, caret, word.replaceStart, item(label) as SuggestionItem, mode);
    return result.text.slice(0, result.caret) + '|' + result.text.slice(result.caret);
  };
  test.each([
    ['Total: {q', 'qty', 'template', 'Total: {qty}|'],
    ['{SUM(q', 'qty', 'template', '{SUM(qty|'],
    ['{q|} rest', 'qty', 'template', '{qty|} rest'],
    ['{q| {b}', 'qty', 'template', '{qty}| {b}'],
    ['{(a) + q', 'qty', 'template', '{(a) + qty}|'],
    ['{su', 'SUM', 'template', '{SUM(|'],
    ['a + q', 'qty', 'plain', 'a + qty|'],
    ['a + su', 'SUM', 'plain', 'a + SUM(|'],
    ['{q| + 1}', 'qty', 'template', '{qty| + 1}'],
    ['{q| + 1', 'qty', 'template', '{qty}| + 1'],
  ] as const)('%j with %s', (text, label, mode, want) => expect(pick(text, label, mode)).toBe(want));
});

describe('a "}" typed right after a pick that closed the segment', () => {
  // Picks at the end of `start`, then types `keys` one by one; a swallowed key leaves text and caret alone.
  const typeAfterPick = (start: string, label: string, keys: string) => {
    const word = wordAtCaret(start, start.length, 'template')!;
    const picked = pickSuggestion(start, start.length, word.replaceStart, item(label) as SuggestionItem, 'template');
    let { text, caret } = picked;
    let closedAt = picked.closed ? caret : undefined;
    for (const key of keys) {
      const swallowed = repeatsClosingBrace(text, caret, key, closedAt);
      closedAt = undefined;
      if (swallowed) continue;
      text = text.slice(0, caret) + key + text.slice(caret);
      caret += 1;
    }
    return text;
  };
  test.each([
    ['Page {pa', 'PAGENUM', '} of', 'Page {PAGENUM} of'],
    ['Page {pa', 'PAGENUM', ' of', 'Page {PAGENUM} of'],
    ['Page {pa', 'PAGENUM', '}}', 'Page {PAGENUM}}'],
    ['Page {pa', 'PAGENUM', ' }', 'Page {PAGENUM} }'],
    ['{SUM(q', 'qty', ')}', '{SUM(qty)}'],
  ])('%j, %s, then %j', (start, label, keys, want) => expect(typeAfterPick(start, label, keys)).toBe(want));
});

test.each([[0, 1, 1], [7, 1, 0], [0, -1, 7], [3, -1, 2]])('moving from %i by %i among 8 gives %i', (from, step, want) =>
  expect(wrapIndex(from, step, 8)).toBe(want));
