// Fuzzes the expression language: random token soups, deep nesting, long strings,
// unterminated templates, every escape, and mutations of valid expressions, each run through
// parse, evaluate (with rows, parameters, hostile formulas, aggregates and a lookup), interpolate,
// the name functions and formula renaming. Nothing may throw; every answer must be a value or a
// failure with one of the known reasons; no single input may take long.
//
//   node bench/expr-fuzz.mjs [--seed N] [--seconds S] [--samples N]
//
// Fixed seed (7) and a time budget (10 s) by default; prints one JSON line and exits 1 on a finding.
// Not part of the test run.
import { loadExpr } from './expr-load.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 && i + 1 < args.length ? Number(args[i + 1]) : fallback;
};
const seed = option('seed', 7);
const seconds = option('seconds', 10);
/**
 * An input slower than this counts as a hang: 500 ms, plus 10 µs per character for the huge ones.
 * Every input goes through about a dozen linear passes, and these machines are shared and noisy;
 * anything quadratic on the 100,000-character inputs would still take minutes.
 */
const slowLimit = (text) => 500 + 0.01 * text.length;

const E = await loadExpr();

// mulberry32: small, fast and reproducible.
function rng(s) {
  let a = s >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const random = rng(seed);
const int = (n) => Math.floor(random() * n);
const pick = (list) => list[int(list.length)];

const FUNCTIONS = ['if', 'today', 'now', 'LOOKUP', 'min', 'max', 'abs', 'round', 'floor', 'ceil', 'formatNumber', 'len',
  'upper', 'lower', 'trim', 'left', 'right', 'contains', 'replace', 'formatDate', 'SUM', 'MIN', 'MAX', 'AVG', 'COUNT',
  'RSUM', 'RCOUNT', 'RAVG', 'REPORT_SUM', 'REPORT_AVG', 'REPORT_COUNT', 'sum', 'IF', 'nope', 'constructor', '__proto__'];
const NAMES = ['qty', 'price', 'name', 'd', 'missing', 'a.b', 'PAGENUM', 'PAGECOUNT', '$currency', '$vat', '$nope',
  '@total', '@self', '@chain1', '@broken', '@nope', '$__proto__', 'toString', 'hasOwnProperty', 'x'];
const ATOMS = ['0', '1', '2.5', '10', '0.1', '999999999999999999999999', "'a'", '"b"', "''", "'2025-01-10'",
  "'2025-01-10T08:05:07'", "'dd/MM/yyyy HH:mm:ss'", 'true', 'FALSE', 'null', 'Null', 'and', 'OR', 'not'];
const OPERATORS = ['+', '-', '*', '/', '%', '=', '<>', '!=', '<', '<=', '>', '>=', '&&', '||', '(', ')', ',', ' and ',
  ' or ', ' not '];
const NOISE = ['!', '|', '&', '.', '$', '@', '#', '^', '~', '[', ']', ';', ':', '?', '\\', "'", '"', '{', '}', '\t',
  '\n', '\r', '\u00a0', '\u00e9', '\u{1F600}', '\ud800', '\udc00', '\0', '5.', '.5', '$1', '@ '];
const ESCAPABLE = ['\\', '"', "'", '{', '}', 'n', 't', 'r', 'x', 'u', '0', ' ', '\n', '\u00e9', '\u{1F600}', '\ud800'];

function tokenSoup() {
  const parts = [];
  const n = 1 + int(40);
  for (let i = 0; i < n; i++) {
    const r = random();
    if (r < 0.25) parts.push(pick(ATOMS));
    else if (r < 0.45) parts.push(pick(NAMES));
    else if (r < 0.75) parts.push(pick(OPERATORS));
    else if (r < 0.96) parts.push(pick(FUNCTIONS) + (random() < 0.8 ? '(' : ''));
    else parts.push(pick(NOISE));
    if (random() < 0.5) parts.push(' ');
  }
  return parts.join('');
}

/** A well-formed expression of bounded size, as a starting point for mutations. */
function wellFormed(depth = 0) {
  const r = random();
  if (depth > 4 || r < 0.3) return random() < 0.5 ? pick(ATOMS.slice(0, 17)) : pick(NAMES);
  if (r < 0.55) return `${wellFormed(depth + 1)} ${pick(['+', '-', '*', '/', '%', '=', '<>', '<', '>=', 'and', 'or'])} ${wellFormed(depth + 1)}`;
  if (r < 0.65) return `${pick(['-', 'not '])}${wellFormed(depth + 1)}`;
  if (r < 0.75) return `(${wellFormed(depth + 1)})`;
  const argc = int(4);
  return `${pick(FUNCTIONS)}(${Array.from({ length: argc }, () => wellFormed(depth + 1)).join(', ')})`;
}

function mutate(text) {
  let s = text;
  const edits = 1 + int(4);
  for (let k = 0; k < edits; k++) {
    const at = int(s.length + 1);
    const r = random();
    if (r < 0.4) s = s.slice(0, at) + pick([...NOISE, ...OPERATORS, ...ATOMS]) + s.slice(at);
    else if (r < 0.7) s = s.slice(0, at) + s.slice(at + 1 + int(3));
    else s = s.slice(0, at) + s.slice(at, at + int(8)).repeat(2 + int(3)) + s.slice(at + 8);
  }
  return s;
}

function deepNesting() {
  const depth = random() < 0.9 ? pick([10, 63, 64, 65, 66, 100, 1000]) : pick([10_000, 100_000]);
  const kind = int(6);
  switch (kind) {
    case 0: return '('.repeat(depth) + '1' + ')'.repeat(depth);
    case 1: return '-'.repeat(depth) + '1';
    case 2: return 'not '.repeat(depth) + 'true';
    case 3: return `${pick(FUNCTIONS)}(`.repeat(depth) + 'x' + ')'.repeat(random() < 0.5 ? depth : int(depth));
    case 4: return Array.from({ length: depth }, () => pick(['(', '-(', 'abs(', 'not ('])).join('') + '1';
    default: return Array.from({ length: depth }, () => pick(['1', 'x', '@total'])).join(pick([' + ', ' * ', ' and ', ' || ', ' - ']));
  }
}

function longString() {
  const n = random() < 0.9 ? pick([100, 1000, 10_000]) : pick([100_000, 1_000_000]);
  const quote = pick(["'", '"']);
  const body = random() < 0.5 ? 'x'.repeat(n) : Array.from({ length: Math.ceil(n / 100) }, () => pick(['\\\\', '\\n', '\\t', '\\{', '\\}', "\\'", '\\"', 'ab'])).join('').repeat(50);
  const closed = random() < 0.7;
  return `len(${quote}${body}${closed ? quote : ''})` + (random() < 0.3 ? ` + ${quote}` : '');
}

function everyEscape() {
  const quote = pick(["'", '"']);
  return `${quote}${Array.from({ length: 1 + int(5) }, () => '\\' + pick(ESCAPABLE)).join('')}${quote}`;
}

function template() {
  const parts = [];
  const n = 1 + int(8);
  for (let i = 0; i < n; i++) {
    const r = random();
    if (r < 0.3) parts.push(pick(['Total ', 'Page ', ' of ', '\\{', '\\}', '\\\\', '\\n', '}', ' ', 'x']));
    else if (r < 0.8) parts.push(`{${random() < 0.5 ? wellFormed() : tokenSoup()}${random() < 0.9 ? '}' : ''}`);
    else parts.push(`{${everyEscape()}}`);
  }
  if (random() < 0.3) parts.push('{' + tokenSoup());
  return parts.join('');
}

// [name, generator, weight]: the huge inputs are rarer, so the small ones get many iterations.
const GENERATORS = [
  ['soup', tokenSoup, 30],
  ['mutation', () => mutate(wellFormed()), 30],
  ['template', template, 20],
  ['escape', everyEscape, 10],
  ['nesting', deepNesting, 3],
  ['long-string', longString, 2],
];
const totalWeight = GENERATORS.reduce((sum, g) => sum + g[2], 0);
function pickGenerator() {
  let r = random() * totalWeight;
  for (const g of GENERATORS) if ((r -= g[2]) < 0) return g;
  return GENERATORS[0];
}

// ---------------------------------------------------------------------------------------------
// The scope every input is evaluated in: rows, parameters, formulas (some hostile), aggregates.

const rows = Array.from({ length: 50 }, (_, i) => ({
  qty: i % 7 === 0 ? null : i, price: 2.5 * i, name: `item ${i}`, d: '2025-01-10T08:05:07', 'a.b': i % 2 === 0,
}));
const formulas = {
  total: 'qty * price',
  self: '@self + 1',
  broken: '1 +',
  chain1: '@chain2 + 1', chain2: '@chain3 + 1', chain3: '@chain4 + 1', chain4: '@chain5 + 1',
  chain5: '@chain6 + 1', chain6: '@chain7 + 1', chain7: '@chain8 + 1', chain8: '@chain9', chain9: 'qty',
  wide: Array.from({ length: 40 }, () => '@wide2').join(' + '),
  wide2: Array.from({ length: 40 }, () => '@wide3').join(' + '),
  wide3: Array.from({ length: 40 }, () => '@wide4').join(' + '),
  wide4: Array.from({ length: 40 }, () => '@total').join(' + '),
  agg: 'SUM(@wide)',
  grow: "@grow2 + @grow2", grow2: '@grow3 + @grow3', grow3: '@grow4 + @grow4', grow4: '@grow5 + @grow5',
  grow5: "@grow6 + @grow6", grow6: '@grow7 + @grow7', grow7: "replace(name, '', name)",
};
const scope = {
  row: rows[3],
  params: { currency: 'EUR', vat: 0.21, empty: null, __proto__: null },
  expressions: formulas,
  aggregates: { scopeRows: rows, allRows: rows, runningRows: rows, runningCount: 20 },
  pageNum: 1,
  pageCount: 2,
  now: Date.UTC(2025, 0, 15, 10),
  lookup: (relation, field) => (relation === 'rel' ? (field === 'name' ? 'Acme' : null) : { kind: 'error', text: '#NAME?' }),
};

const REASONS = [
  /^onbekende escape \\.+$/su, /^onafgesloten string$/, /^'[$@]' moet door een identifier volgen$/,
  /^onverwacht teken '.+'$/su, /^'\)' verwacht$/, /^overbodige tokens na expressie$/, /^onverwacht einde van expressie$/,
  /^keyword '(and|or)' hier niet toegestaan$/, /^onverwachte operator '.+'$/, /^expressie te diep genest \(limiet \d+\)$/,
];
const ERROR_TEXTS = new Set(['#SYNTAX?', '#NAME?', '#TYPE?', '#DIV/0!', '#VALUE?', '#CYCLE?']);

function isValue(v) {
  if (v === null || typeof v === 'string' || typeof v === 'boolean' || typeof v === 'number') return true;
  return E.isErrorValue(v) && ERROR_TEXTS.has(v.text);
}

/** Runs one input through everything; returns a finding or null, and the reason histogram is updated. */
function check(text, reasons) {
  const parsed = E.parse(text);
  if (parsed.ok !== true && parsed.ok !== false) return 'parse returned no result';
  if (!parsed.ok) {
    const { message, index } = parsed.error;
    if (!REASONS.some((re) => re.test(message))) return `unknown reason ${JSON.stringify(message)}`;
    if (!(index >= 0 && index <= text.length)) return `index ${index} outside the text`;
    const key = message.replace(/'.*'|\\.*/su, '…');
    reasons[key] = (reasons[key] ?? 0) + 1;
  }
  const bare = E.evaluate(text, { ...scope, expressions: undefined });
  if (!isValue(bare)) return 'evaluate gave no value';
  if ((E.isErrorValue(bare) && bare.text === '#SYNTAX?') !== !parsed.ok) return 'evaluate and parse disagree on syntax';
  if (!isValue(E.evaluate(text, scope))) return 'evaluate (with formulas) gave no value';
  const tpl = E.interpolate(text, scope);
  if (!isValue(tpl)) return 'interpolate gave no value';
  const split = E.splitTemplate(text);
  if (split.unterminated && !(E.isErrorValue(tpl) && tpl.text === '#SYNTAX?')) return 'unterminated template did not give #SYNTAX?';
  if (E.referencedNames(text).size > 0 && !E.tokenize(text).ok) return 'names from a text that does not tokenise';
  E.templateNames(text);
  // A rename keeps what parsed parsing (formula renames rely on it), and leaves no reference behind.
  const doc = {
    bands: [{ printWhen: text, elements: [{ kind: 'text', props: { text } }] }],
    expressions: [{ name: 'f', src: text }],
  };
  const before = [E.parse(text).ok, E.checkTemplate(text).ok];
  E.renameFormulaReferences(doc, 'total', 'renamed_total');
  if (before[0] && !E.parse(doc.bands[0].printWhen).ok) return 'rename broke a bare expression';
  if (before[1] && !E.checkTemplate(doc.bands[0].elements[0].props.text).ok) return 'rename broke a template';
  if (E.formulaInUse(doc, 'total')) return 'a reference survived the rename';
  return null;
}

// --samples N: print N small inputs of each generator with their outcome (to copy into unit tests), then stop.
const samples = option('samples', 0);
if (samples > 0) {
  for (const [kind, generate] of GENERATORS) {
    let shown = 0;
    while (shown < samples) {
      const text = generate();
      if (text.length > 120) continue;
      shown++;
      const parsed = E.parse(text);
      const value = E.evaluate(text, scope);
      console.log(JSON.stringify({
        kind, text, parse: parsed.ok ? 'ok' : [parsed.error.message, parsed.error.index],
        value: E.isErrorValue(value) ? value.text : value, template: E.toText(E.interpolate(text, scope)),
      }));
    }
  }
  process.exit(0);
}

const started = performance.now();
const deadline = started + seconds * 1000;
const counts = {};
const timeSpent = {};
const reasons = {};
const findings = [];
let slowest = { ms: 0, generator: '', sample: '' };
let iterations = 0;
while (performance.now() < deadline && findings.length < 20) {
  let [kind, generate] = pickGenerator();
  // The huge inputs (deep nesting, long strings) get at most a third of the time.
  const elapsed = performance.now() - started;
  while ((kind === 'nesting' || kind === 'long-string') && (timeSpent.nesting ?? 0) + (timeSpent['long-string'] ?? 0) > elapsed / 3) {
    [kind, generate] = pickGenerator();
  }
  const text = generate();
  iterations++;
  counts[kind] = (counts[kind] ?? 0) + 1;
  const t0 = performance.now();
  let finding;
  try {
    finding = check(text, reasons);
  } catch (err) {
    finding = `threw ${err && err.name}: ${err && err.message}`;
  }
  let ms = performance.now() - t0;
  if (finding === null && ms > slowLimit(text)) {
    // Time it once more from a cold cache: a shared machine may simply have paused us.
    E.clearParseCache();
    const t1 = performance.now();
    check(text, {});
    ms = Math.min(ms, performance.now() - t1);
  }
  timeSpent[kind] = (timeSpent[kind] ?? 0) + ms;
  if (ms > slowest.ms) slowest = { ms: Math.round(ms), generator: kind, sample: text.slice(0, 60), length: text.length };
  if (finding === null && ms > slowLimit(text)) finding = `slow: ${Math.round(ms)} ms`;
  if (finding !== null) findings.push({ kind, finding, input: text.length > 300 ? `${text.slice(0, 300)}… (${text.length} chars)` : text });
}
console.log(JSON.stringify({
  bench: 'expr-fuzz', seed, seconds, iterations, ms: Math.round(performance.now() - started), generators: counts,
  msPerGenerator: Object.fromEntries(Object.entries(timeSpent).map(([k, v]) => [k, Math.round(v)])),
  parseFailures: reasons, slowest, findings,
}));
process.exit(findings.length > 0 ? 1 : 0);
