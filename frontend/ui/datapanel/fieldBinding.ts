// Binding a dataset field to the primary selected element from the data panel, and removing that
// binding again. Each is one "element.update"; the outcome names what the user is told.

import type { Dataset, DocumentStore, ErrorInfo, Field } from '../../model';

export type BindOutcome =
  | { kind: 'bound'; dataset: string; field: string }
  | { kind: 'hint' }
  | { kind: 'refused'; error: ErrorInfo };

/** The field as the user knows it: its label, else its id. */
export const fieldCaption = (field: Field): string => field.label || field.id;

/** Binds `field` of `dataset` to `elementId`, or only hints when no element is selected. */
export function bindField(store: Pick<DocumentStore, 'dispatch'>, elementId: string | undefined, dataset: Dataset, field: Field,
  label: string): BindOutcome {
  if (elementId === undefined) return { kind: 'hint' };
  const done = store.dispatch('element.update', { elementId, patch: { binding: { dataset: dataset.id, field: field.id } } }, { label });
  return done.ok ? { kind: 'bound', dataset: dataset.name, field: fieldCaption(field) } : { kind: 'refused', error: done.error };
}

export function unbindElement(store: Pick<DocumentStore, 'dispatch'>, elementId: string, label: string) {
  return store.dispatch('element.update', { elementId, patch: { binding: undefined } }, { label });
}
