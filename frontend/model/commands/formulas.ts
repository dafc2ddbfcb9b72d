// Formulas (named expressions, referred to as @name). A name changes only through "expression.rename",
// which rewrites every reference and refuses when a rewritten text would no longer parse.

import type { Draft } from 'immer';
import { checkTemplate, formulaInUse, parse, renameFormulaReferences } from '../../engine/expr';
import type { Formula, ReportDocument } from '../types';
import { command } from './command';
import { formulaIndex } from './lookup';
import { isBlank, mergeInto } from './merge';
import { SAFE_IDENTIFIER } from './parameters';
import { invalidArgs, reject } from './rejected';
import { checked, formulaShape, patchOf, recordOf } from './shapes';

function checkSafeName(name: unknown): void {
  if (typeof name !== 'string' || !SAFE_IDENTIFIER.test(name)) invalidArgs(`Formulenaam '${String(name)}' is geen veilige identifier`);
}

function checkNameFree(doc: ReportDocument, name: string, ownId?: string): void {
  if (doc.expressions.some(f => f.name === name && f.id !== ownId)) reject('duplicate-name', `Formulenaam '${name}' bestaat al`);
}

function checkSrc(src: unknown): void {
  if (isBlank(src)) invalidArgs('Formule-src mag niet leeg zijn');
}

const parses = (form: 'expression' | 'template', text: string) => (form === 'template' ? checkTemplate(text).ok : parse(text).ok);

export const formulaCommands = [
  command<{ expression: Formula }>('expression.add', (draft, { expression }, base) => {
    const given = recordOf<Formula>(expression, 'Formule moet een object zijn');
    if (base.expressions.some(f => f.id === given.id)) reject('duplicate-id', `Formule-id '${given.id}' bestaat al`);
    checkNameFree(base, given.name);
    checkSafeName(given.name);
    checkSrc(given.src);
    draft.expressions.push(checked(formulaShape, given, `Ongeldige formule '${String(given.id)}'`) as Draft<Formula>);
  }),
  command<{ id: string; patch: Partial<Formula> }>('expression.update', (draft, { id, patch }, base) => {
    const i = formulaIndex(base, id);
    const given = patchOf<Partial<Formula>>(patch);
    if ('id' in given && given.id !== id) invalidArgs('Formule-id is onveranderlijk');
    if ('name' in given) invalidArgs('Formulenaam wijzigt alléén via expression.rename (verwijzingen volgen mee)');
    if ('src' in given) checkSrc(given.src);
    mergeInto(draft.expressions[i], given);
  }),
  command<{ id: string; name: string }>('expression.rename', (draft, { id, name }, base) => {
    const i = formulaIndex(base, id);
    checkSafeName(name);
    checkNameFree(base, name, id);
    const changed = renameFormulaReferences(draft, base.expressions[i].name, name);
    draft.expressions[i].name = name;
    for (const text of changed) {
      if (parses(text.form, text.before) && !parses(text.form, text.after)) {
        invalidArgs('Herschrijven leverde een ongeldige expressie op (interne fout)');
      }
    }
  }),
  command<{ id: string }>('expression.remove', (draft, { id }, base) => {
    const i = formulaIndex(base, id);
    const { name } = base.expressions[i];
    if (formulaInUse(base, name)) reject('expression-in-use', `Formule '${name}' is in gebruik`);
    draft.expressions.splice(i, 1);
  }),
];
