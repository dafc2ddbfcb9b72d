// Saving the formula dialog: a new formula is one "expression.add"; an edit renames (references follow)
// and changes the expression under one merge key, so the two are one undo step. A blank expression is
// refused before anything is sent, so an edit never stops halfway.

import type { DocumentStore, ErrorInfo, Formula, Result } from '../../model';
import { fail, newId, ok } from '../../model';

type Labels = Record<'add' | 'rename' | 'update', string>;

let edits = 0;

export function saveFormula(store: Pick<DocumentStore, 'dispatch'>, existing: Formula | undefined, name: string, src: string,
  labels: Labels): Result<void, ErrorInfo> {
  const trimmed = name.trim();
  if (src.trim() === '') return fail({ code: 'invalid-args', message: 'Formule-src mag niet leeg zijn' });
  if (!existing) return store.dispatch('expression.add', { expression: { id: newId('fx'), name: trimmed, src } }, { label: labels.add });
  const coalesceKey = `formula:${existing.id}:${++edits}`;
  if (trimmed !== existing.name) {
    const renamed = store.dispatch('expression.rename', { id: existing.id, name: trimmed }, { label: labels.rename, coalesceKey });
    if (!renamed.ok) return renamed;
  }
  if (src === existing.src) return ok(undefined);
  return store.dispatch('expression.update', { id: existing.id, patch: { src } }, { label: labels.update, coalesceKey });
}
