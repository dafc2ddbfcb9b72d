// Saving the relation dialog. There is no command that changes a relation, so an edit removes it and adds
// the new one under one merge key: one undo step. Should the addition be refused, the removal is undone.

import type { DocumentStore, ErrorInfo, Relation, Result } from '../../model';

let edits = 0;

export function saveRelation(store: Pick<DocumentStore, 'dispatch' | 'undo'>, relation: Relation, replacing: boolean,
  label: string): Result<void, ErrorInfo> {
  if (!replacing) return store.dispatch('relation.add', { relation }, { label });
  const coalesceKey = `relation:${relation.id}:${++edits}`;
  const removed = store.dispatch('relation.remove', { id: relation.id }, { label, coalesceKey });
  if (!removed.ok) return removed;
  const added = store.dispatch('relation.add', { relation }, { label, coalesceKey });
  if (!added.ok) store.undo();
  return added;
}
