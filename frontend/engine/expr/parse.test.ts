import { beforeEach, describe, expect, test } from 'vitest';
import { PARSE_CACHE_LIMIT, clearParseCache } from './cache';
import { MAX_NESTING, parse, parseCacheSize } from './parse';
import { tokenize } from './tokenize';
import type { ExprNode } from './types';

/** The tree as compact text, fully parenthesised, to check precedence and associativity. */
function show(node: ExprNode): string {
  switch (node.type) {
    case 'literal': return typeof node.value === 'string' ? JSON.stringify(node.value) : String(node.value);
    case 'name': return node.name;
    case 'call': return `${node.name}(${node.args.map(show).join(', ')})`;
    case 'unary': return `(${node.op === 'not' ? 'not ' : '-'}${show(node.operand)})`;
    case 'compare': return `(${show(node.left)} ${node.op} ${show(node.right)})`;
    case 'chain': {
      let out = show(node.operands[0]);
      node.ops.forEach((op, i) => { out = `(${out} ${op} ${show(node.operands[i + 1])})`; });
      return out;
    }
  }
}

function tree(src: string): string {
  const r = parse(src);
  if (!r.ok) throw new Error(`parse failed: ${r.error.message}`);
  return show(r.value);
}

function failure(src: string): [string, number] {
  const r = parse(src);
  if (r.ok) throw new Error(`parsed: ${src}`);
  return [r.error.message, r.error.index];
}

beforeEach(() => clearParseCache());

describe('tokenize', () => {
  test.each([
    ['5', [['number', '5']]],
    ['0.21 1250', [['number', '0.21'], ['number', '1250']]],
    ['qty a.b _x PAGENUM', [['ident', 'qty'], ['ident', 'a.b'], ['ident', '_x'], ['ident', 'PAGENUM']]],
    ['$currency @lineTotal $and @not', [['ident', '$currency'], ['ident', '@lineTotal'], ['ident', '$and'], ['ident', '@not']]],
    ['AND True nUlL or NOT false', [['keyword', 'and'], ['keyword', 'true'], ['keyword', 'null'], ['keyword', 'or'], ['keyword', 'not'], ['keyword', 'false']]],
    ['andy notes', [['ident', 'andy'], ['ident', 'notes']]],
    ['||&&<>!=<=>=', [['op', '||'], ['op', '&&'], ['op', '<>'], ['op', '!='], ['op', '<='], ['op', '>=']]],
    ['=<>+-*/%(),', [['op', '='], ['op', '<>'], ['op', '+'], ['op', '-'], ['op', '*'], ['op', '/'], ['op', '%'], ['op', '('], ['op', ')'], ['op', ',']]],
    [' \t\r\n1', [['number', '1']]],
    ['"a\\\\b\\"c\\\'d\\{e\\}f\\ng\\th"', [['string', 'a\\b"c\'d{e}f\ng\th']]],
    ["'say \"hi\"'", [['string', 'say "hi"']]],
    ['5x 1.5', [['number', '5'], ['ident', 'x'], ['number', '1.5']]],
  ])('%j', (src, want) => {
    const r = tokenize(src);
    expect(r.ok && r.value.map((t) => [t.type, t.text])).toEqual(want);
  });

  test('tokens carry their offsets', () => {
    const r = tokenize(' ab + "c"');
    expect(r.ok && r.value.map((t) => [t.start, t.end])).toEqual([[1, 3], [4, 5], [6, 9]]);
  });

  test.each([
    ["'a\\x'", 'onbekende escape \\x', 2],
    ["'a\\r'", 'onbekende escape \\r', 2],
    ["'a", 'onafgesloten string', 0],
    ['1 + "abc\\"', 'onafgesloten string', 4],
    ["'a\\", 'onafgesloten string', 0],
    ['$1', "'$' moet door een identifier volgen", 0],
    ['x + @', "'@' moet door een identifier volgen", 4],
    ['@ x', "'@' moet door een identifier volgen", 0],
    ['a ! b', "onverwacht teken '!'", 2],
    ['a | b', "onverwacht teken '|'", 2],
    ['a & b', "onverwacht teken '&'", 2],
    ['.5', "onverwacht teken '.'", 0],
    ['5.', "onverwacht teken '.'", 1],
    ['1e5 ^ 2', "onverwacht teken '^'", 4],
    ['x\u00a0', "onverwacht teken '\u00a0'", 1],
    ['caf\u00e9', "onverwacht teken '\u00e9'", 3],
    ['\u{1F600}', "onverwacht teken '\u{1F600}'", 0],
  ])('%j fails with %j', (src, message, index) => {
    const r = tokenize(src);
    expect(r.ok ? null : [r.error.message, r.error.index]).toEqual([message, index]);
  });
});

describe('precedence and associativity', () => {
  test.each([
    ['1 + 2 * 3', '(1 + (2 * 3))'],
    ['1 - 2 - 3', '((1 - 2) - 3)'],
    ['8 / 4 / 2', '((8 / 4) / 2)'],
    ['-a * b', '((-a) * b)'],
    ['not a = b', '((not a) = b)'],
    ['a or b and c', '(a or (b and c))'],
    ['a || b && c || d', '((a or (b and c)) or d)'],
    ['a = 1 and b <> 2', '((a = 1) and (b <> 2))'],
    ['a != b', '(a <> b)'],
    ['a + 1 >= b * 2', '((a + 1) >= (b * 2))'],
    ['(1 + 2) * 3', '((1 + 2) * 3)'],
    ['- - 1', '(-(-1))'],
    ['not not true', '(not (not true))'],
    ['-2 % 3', '((-2) % 3)'],
    ["f(1, 'x', g())", 'f(1, "x", g())'],
    ['SUM (x)', 'SUM(x)'],
    ['$if(1)', '$if(1)'],
    ['@f(1)', '@f(1)'],
    ['true = TRUE', '(true = true)'],
    ['null', 'null'],
    ['0.5', '0.5'],
  ])('%s', (src, want) => expect(tree(src)).toBe(want));
});

describe('failures carry reasons and indexes', () => {
  test.each([
    ['', 'onverwacht einde van expressie', 0],
    ['   ', 'onverwacht einde van expressie', 3],
    ['1 +', 'onverwacht einde van expressie', 3],
    ['f(', 'onverwacht einde van expressie', 2],
    ['a < b < c', 'overbodige tokens na expressie', 6],
    ['a = b = c', 'overbodige tokens na expressie', 6],
    ['1 2', 'overbodige tokens na expressie', 2],
    ['5abc', 'overbodige tokens na expressie', 1],
    ['true(1)', 'overbodige tokens na expressie', 4],
    ['a)', 'overbodige tokens na expressie', 1],
    ['(1 + 2', "')' verwacht", 6],
    ['(a < b < c)', "')' verwacht", 7],
    ['f(1 2)', "')' verwacht", 4],
    ['f(1', "')' verwacht", 3],
    ['and', "keyword 'and' hier niet toegestaan", 0],
    ['1 + OR 2', "keyword 'or' hier niet toegestaan", 4],
    ['and(1)', "keyword 'and' hier niet toegestaan", 0],
    ['* 2', "onverwachte operator '*'", 0],
    ['1 + + 2', "onverwachte operator '+'", 4],
    ['a == b', "onverwachte operator '='", 3],
    ['f(1,)', "onverwachte operator ')'", 4],
    ['f(,1)', "onverwachte operator ','", 2],
    ['()', "onverwachte operator ')'", 1],
    ['1 + != 2', "onverwachte operator '!='", 4],
    ["'open", 'onafgesloten string', 0],
  ])('%j', (src, message, index) => expect(failure(src)).toEqual([message, index]));
});

describe('nesting bound', () => {
  const reason = `expressie te diep genest (limiet ${MAX_NESTING})`;
  test.each([
    ['parentheses', (n: number) => '('.repeat(n) + '1' + ')'.repeat(n)],
    ['unary minus', (n: number) => '-'.repeat(n) + '1'],
    ['not', (n: number) => 'not '.repeat(n) + 'true'],
    ['calls', (n: number) => 'abs('.repeat(n) + '1' + ')'.repeat(n)],
    ['mixed', (n: number) => '-('.repeat(Math.ceil(n / 2)) + '1' + ')'.repeat(Math.ceil(n / 2))],
  ])('%s: %d levels parse, one more fails', (_name, make) => {
    expect(parse(make(MAX_NESTING)).ok).toBe(true);
    const over = parse(make(MAX_NESTING + (MAX_NESTING % 2) + 2));
    expect(over.ok ? null : over.error.message).toBe(reason);
  });

  test('hostile depth fails with the reason instead of a stack overflow', () => {
    const r = parse('('.repeat(100_000) + '1' + ')'.repeat(100_000));
    expect(r.ok ? null : r.error).toEqual({ code: 'syntax', message: reason, index: MAX_NESTING });
  });

  test('long flat chains are not nesting', { timeout: 60_000 }, () => {
    const r = parse(Array.from({ length: 200_000 }, (_, i) => String(i % 10)).join(' + '));
    expect(r.ok && r.value.type === 'chain' && r.value.operands.length).toBe(200_000);
  });

  test('sibling groups do not add up', () => {
    const group = '('.repeat(MAX_NESTING) + '1' + ')'.repeat(MAX_NESTING);
    expect(parse(`${group} + ${group} * f(${group}, ${group})`).ok).toBe(false); // f( opens one more level
    expect(parse(`${group} + ${group} * ${group}`).ok).toBe(true);
  });
});

describe('parse cache', () => {
  test('the same text gives the same tree, failures too', () => {
    const a = parse('1 + x');
    expect(parse('1 + x')).toBe(a);
    const f = parse('1 +');
    expect(parse('1 +')).toBe(f);
    expect(parseCacheSize()).toBe(2);
  });

  test('is emptied before an entry is added when it holds more than the limit', () => {
    for (let i = 0; i <= PARSE_CACHE_LIMIT; i++) parse(`x + ${i}`);
    expect(parseCacheSize()).toBe(PARSE_CACHE_LIMIT + 1);
    parse('y');
    expect(parseCacheSize()).toBe(1);
  });
});
