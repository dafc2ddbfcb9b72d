import { describe, expect, test } from 'vitest';
import { formulaInUse, referencedNames, renameFormulaReferences, templateNames } from './names';
import type { ExprDocument } from './types';

describe('referencedNames', () => {
  test.each([
    ['qty * unitPrice', ['qty', 'unitPrice']],
    ['SUM(@lineTotal) + $vat', ['SUM', '@lineTotal', '$vat']],
    ['a and not b or TRUE', ['a', 'b']],
    ["'@lineTotal' + x", ['x']],
    ['PAGENUM + PAGECOUNT + PAGENUM', ['PAGENUM', 'PAGECOUNT']],
    ['a < b < c', ['a', 'b', 'c']], // grammar errors do not matter
    ['a + (', ['a']],
    ["a + 'open", []], // no tokens: empty
    ['a ! b', []],
  ])('%j', (src, want) => expect([...referencedNames(src)]).toEqual(want));
});

describe('templateNames', () => {
  test.each([
    ['Page {PAGENUM} of {PAGECOUNT}', ['PAGENUM', 'PAGECOUNT']],
    ['{PAGENUM} and PAGECOUNT outside', ['PAGENUM']],
    ['\\{PAGECOUNT\\} {qty}', ['qty']],
    ['Total {SUM(@a)} {', ['SUM', '@a']],
    ['Open {qty + $p', ['qty', '$p']],
    ['{a + } {b}', ['a', 'b']],
    ['no braces', []],
  ])('%j', (src, want) => expect([...templateNames(src)]).toEqual(want));
});

function sampleDocument(): ExprDocument & {
  bands: { printWhen?: string; group?: { by: string }; elements: { kind: string; props: Record<string, unknown>; conditions?: { when: string }[] }[] }[];
  expressions: { name: string; src: string }[];
} {
  return {
    bands: [
      {
        printWhen: '@lineTotal > 0 and "@lineTotal" <> x',
        elements: [
          { kind: 'text', props: { text: 'Total: {SUM(@lineTotal)} @lineTotal \\{@lineTotal\\}' } },
          { kind: 'barcode', props: { value: '{@lineTotal}' } },
          { kind: 'image', props: { assetId: 'a-1', text: '@lineTotal {@lineTotal}' } },
          { kind: 'text', props: { text: 'none here' }, conditions: [{ when: "@lineTotal = 'x'" }, { when: '@other' }] },
        ],
      },
      { group: { by: '@lineTotal.x + @lineTotal2 + @lineTotal' }, elements: [] },
    ],
    expressions: [
      { name: 'lineTotal', src: 'qty * unitPrice' },
      { name: 'grand', src: "SUM(@lineTotal) + '\\'@lineTotal'" },
    ],
  };
}

describe('renameFormulaReferences', () => {
  test('rewrites every reference in place and lists the changes', () => {
    const doc = sampleDocument();
    const changed = renameFormulaReferences(doc, 'lineTotal', 'amount');
    expect(changed).toEqual([
      { path: 'bands.0.printWhen', form: 'expression', before: '@lineTotal > 0 and "@lineTotal" <> x', after: '@amount > 0 and "@lineTotal" <> x' },
      { path: 'bands.0.elements.0.props.text', form: 'template', before: 'Total: {SUM(@lineTotal)} @lineTotal \\{@lineTotal\\}', after: 'Total: {SUM(@amount)} @lineTotal \\{@lineTotal\\}' },
      { path: 'bands.0.elements.1.props.value', form: 'template', before: '{@lineTotal}', after: '{@amount}' },
      { path: 'bands.0.elements.3.conditions.0.when', form: 'expression', before: "@lineTotal = 'x'", after: "@amount = 'x'" },
      { path: 'bands.1.group.by', form: 'expression', before: '@lineTotal.x + @lineTotal2 + @lineTotal', after: '@lineTotal.x + @lineTotal2 + @amount' },
      { path: 'expressions.1.src', form: 'expression', before: "SUM(@lineTotal) + '\\'@lineTotal'", after: "SUM(@amount) + '\\'@lineTotal'" },
    ]);
    expect(doc.bands[0].printWhen).toBe('@amount > 0 and "@lineTotal" <> x');
    expect(doc.bands[0].elements[2].props.text).toBe('@lineTotal {@lineTotal}'); // images carry no template
    expect(doc.bands[1].group?.by).toBe('@lineTotal.x + @lineTotal2 + @amount');
    expect(doc.expressions[0]).toEqual({ name: 'lineTotal', src: 'qty * unitPrice' }); // the name is the caller's
  });

  test.each([
    ['', 'amount'],
    ['lineTotal', 'lineTotal'],
  ])('does nothing for %j → %j', (oldName, newName) => {
    const doc = sampleDocument();
    expect(renameFormulaReferences(doc, oldName, newName)).toEqual([]);
    expect(doc).toEqual(sampleDocument());
  });

  test.each([
    // [template, after renaming a → bb]
    ['{@a}', '{@bb}'],
    ["{'@a' + @a}", "{'@a' + @bb}"],
    ["{'x\\}@a' + @a}", "{'x\\}@a' + @bb}"], // \} inside a string inside braces
    ['{"\\"@a" + @a}', '{"\\"@a" + @bb}'],
    ['\\{@a} {@a', '\\{@a} {@bb'], // a literal brace, then an open expression
    ['{@a}{@a}x{@ab}', '{@bb}{@bb}x{@ab}'],
    ['{@a + 1', '{@bb + 1'],
    ["{'open @a}", "{'open @a}"], // the open string runs to the closing brace: nothing to rename
    ['@a \\\\{@a}', '@a \\\\{@bb}'], // an escaped backslash, then a real brace
  ])('template %j', (before, after) => {
    const doc: ExprDocument = { bands: [{ elements: [{ kind: 'text', props: { text: before } }] }] };
    renameFormulaReferences(doc, 'a', 'bb');
    expect((doc.bands[0].elements[0].props as { text: string }).text).toBe(after);
  });

  test.each([
    ['@a+@a*@a', '@bb+@bb*@bb'],
    ['f(@a,@a)', 'f(@bb,@bb)'],
    ['x@a', 'x@bb'],
    ["'it''s' + @a", "'it''s' + @bb"],
    ['@A + @a_ + @_a', '@A + @a_ + @_a'],
    ["'unclosed @a", "'unclosed @a"],
  ])('expression %j', (before, after) => {
    const doc: ExprDocument = { bands: [], expressions: [{ name: 'f', src: before }] };
    renameFormulaReferences(doc, 'a', 'bb');
    expect(doc.expressions?.[0].src).toBe(after);
  });
});

describe('formulaInUse', () => {
  test.each([
    ['lineTotal', true],
    ['other', true],
    ['grand', false],
    ['lineTotal2', true],
    ['x', false],
  ])('%s', (name, want) => expect(formulaInUse(sampleDocument(), name)).toBe(want));

  test.each([
    [{ bands: [{ printWhen: '@f', elements: [] }] }, true],
    [{ bands: [{ group: { by: 'x + @f' }, elements: [] }] }, true],
    [{ bands: [{ elements: [{ kind: 'text', props: { text: 'Total @f' } }] }] }, false],
    [{ bands: [{ elements: [{ kind: 'text', props: { text: 'Total {@f' } }] }] }, true],
    [{ bands: [{ elements: [{ kind: 'barcode', props: { value: '{ @f }' } }] }] }, true],
    [{ bands: [{ elements: [{ kind: 'shape', props: { text: '{@f}' } }] }] }, false],
    [{ bands: [{ elements: [{ kind: 'line', props: {}, conditions: [{ when: '@f > 1' }] }] }] }, true],
    [{ bands: [{ printWhen: "'@f'", elements: [] }] }, false],
    [{ bands: [{ printWhen: '@f.total', elements: [] }] }, false],
    [{ bands: [], expressions: [{ name: 'g', src: '2 * @f' }] }, true],
    [{ bands: [], expressions: [{ name: 'g', src: '2 * @f + (' }] }, true], // a grammar error does not hide it
  ])('%j', (doc: ExprDocument, want) => expect(formulaInUse(doc, 'f')).toBe(want));
});
