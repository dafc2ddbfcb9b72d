// Names in expressions: which identifiers a text mentions, and renaming formula
// references across a document. Both work on tokens or on a light scan, never on a parse, so a text
// with a grammar error still reports and renames its names.

import { isNameStart, scanName, tokenize } from './tokenize';
import { splitTemplate } from './template';
import type { ExprDocument, RenamedText } from './types';

/**
 * The identifier tokens of a bare expression, with their `$` or `@` prefixes (function names
 * included, keywords not); empty when the text does not tokenise.
 */
export function referencedNames(text: string): Set<string> {
  const names = new Set<string>();
  const tokens = tokenize(text);
  if (tokens.ok) for (const t of tokens.value) if (t.type === 'ident') names.add(t.text);
  return names;
}

/** The union of `referencedNames` over the expression segments of a template (an open one too). */
export function templateNames(template: string): Set<string> {
  const names = new Set<string>();
  for (const seg of splitTemplate(template).segments) {
    if (seg.kind === 'expr') for (const name of referencedNames(seg.src)) names.add(name);
  }
  return names;
}

/**
 * Calls `visit(name, start, end)` for each `@name` in a bare expression, outside quoted strings;
 * `start` is the index of the `@`. Quoted strings are skipped with their backslash escapes; an
 * unclosed one runs to the end. This is the tokeniser's view of formula references, without failing.
 */
function scanFormulaRefs(text: string, visit: (name: string, start: number, end: number) => void): void {
  const n = text.length;
  let i = 0;
  while (i < n) {
    const c = text.charCodeAt(i);
    if (c === 34 || c === 39) {
      i++;
      while (i < n && text.charCodeAt(i) !== c) i += text.charCodeAt(i) === 92 ? 2 : 1;
      i++;
      continue;
    }
    if (c === 64 && i + 1 < n && isNameStart(text.charCodeAt(i + 1))) {
      const end = scanName(text, i + 1);
      visit(text.slice(i + 1, end), i, end);
      i = end;
      continue;
    }
    i++;
  }
}

/** Rewrites every `@oldName` of a bare expression to `@newName`, leaving quoted strings alone. */
export function renameInExpression(text: string, oldName: string, newName: string): string {
  let out = '';
  let copied = 0;
  scanFormulaRefs(text, (name, start, end) => {
    if (name !== oldName) return;
    out += text.slice(copied, start) + '@' + newName;
    copied = end;
  });
  return copied === 0 ? text : out + text.slice(copied);
}

/** Rewrites the formula references of a template's expression segments; literal text stays as it is. */
export function renameInTemplate(template: string, oldName: string, newName: string): string {
  let out = '';
  let copied = 0;
  for (const seg of splitTemplate(template).segments) {
    if (seg.kind !== 'expr') continue;
    // The raw text between the braces is rewritten: it differs from `src` only where `\}` stands
    // for "}", which neither starts a string nor belongs to a name.
    const raw = template.slice(seg.start, seg.end);
    const renamed = renameInExpression(raw, oldName, newName);
    if (renamed === raw) continue;
    out += template.slice(copied, seg.start) + renamed;
    copied = seg.end;
  }
  return copied === 0 ? template : out + template.slice(copied);
}

function mentionsFormula(text: string, name: string): boolean {
  let found = false;
  scanFormulaRefs(text, (ref) => { if (ref === name) found = true; });
  return found;
}

function templateMentionsFormula(template: string, name: string): boolean {
  return splitTemplate(template).segments.some((seg) => seg.kind === 'expr' && mentionsFormula(seg.src, name));
}

/** The template of an element: a text element's `text`, a barcode's `value`; none for other kinds. */
function elementTemplateKey(kind: string): 'text' | 'value' | null {
  return kind === 'text' ? 'text' : kind === 'barcode' ? 'value' : null;
}

/**
 * Renames the formula references `@oldName` to `@newName` in place: each band's `printWhen` and
 * `group.by`, each text element's `text`, each barcode's `value` (expression segments only), each
 * condition's `when` and each formula's `src`. Nothing happens when `oldName` is empty or equals
 * `newName`. Returns the changed texts with their before and after forms. Call it on a working copy
 * (an immer draft, say): the document's objects are written to.
 */
export function renameFormulaReferences(document: ExprDocument, oldName: string, newName: string): RenamedText[] {
  const changed: RenamedText[] = [];
  if (oldName === '' || oldName === newName) return changed;
  const rewrite = (path: string, form: RenamedText['form'], before: unknown, write: (after: string) => void): void => {
    if (typeof before !== 'string') return;
    const after = form === 'template' ? renameInTemplate(before, oldName, newName) : renameInExpression(before, oldName, newName);
    if (after === before) return;
    write(after);
    changed.push({ path, form, before, after });
  };
  document.bands.forEach((band, b) => {
    rewrite(`bands.${b}.printWhen`, 'expression', band.printWhen, (t) => { band.printWhen = t; });
    if (band.group) {
      const group = band.group;
      rewrite(`bands.${b}.group.by`, 'expression', group.by, (t) => { group.by = t; });
    }
    band.elements.forEach((el, e) => {
      const key = elementTemplateKey(el.kind);
      if (key !== null) {
        const props = el.props as Record<string, unknown>;
        rewrite(`bands.${b}.elements.${e}.props.${key}`, 'template', props[key], (t) => { props[key] = t; });
      }
      el.conditions?.forEach((cond, k) => {
        rewrite(`bands.${b}.elements.${e}.conditions.${k}.when`, 'expression', cond.when, (t) => { cond.when = t; });
      });
    });
  });
  document.expressions?.forEach((formula, f) => {
    rewrite(`expressions.${f}.src`, 'expression', formula.src, (t) => { formula.src = t; });
  });
  return changed;
}

/**
 * True when `@name` occurs as a formula reference in any band's `printWhen` or `group.by`, in the
 * expression segments of any text element's `text` or barcode's `value`, in any condition's `when`
 * or in any formula's `src`. References are found outside quoted strings, also in texts with a
 * syntax error, so a formula is never reported unused while a broken text still names it.
 */
export function formulaInUse(document: ExprDocument, name: string): boolean {
  const inExpr = (text: unknown): boolean => typeof text === 'string' && mentionsFormula(text, name);
  for (const band of document.bands) {
    if (inExpr(band.printWhen) || inExpr(band.group?.by)) return true;
    for (const el of band.elements) {
      const key = elementTemplateKey(el.kind);
      const template = key === null ? undefined : (el.props as Record<string, unknown>)[key];
      if (typeof template === 'string' && templateMentionsFormula(template, name)) return true;
      if (el.conditions?.some((cond) => inExpr(cond.when))) return true;
    }
  }
  return document.expressions?.some((formula) => inExpr(formula.src)) ?? false;
}
