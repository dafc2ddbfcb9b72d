// Datasets and their fields. When datasets or fields change, references that no longer hold are
// cleaned: band datasets, element bindings and relations that point at nothing are removed.

import type { Draft } from 'immer';
import type { Band, Binding, Dataset, ReportDocument } from '../types';
import { command } from './command';
import { datasetIndex } from './lookup';
import { isBlank, mergeInto } from './merge';
import { reject } from './rejected';

/** The dataset a binding reads: its own, else the band's, else the first dataset. */
export function effectiveDatasetId(doc: ReportDocument, band: Band, binding: Binding): string | undefined {
  return binding.dataset ?? band.dataset ?? doc.datasets[0]?.id;
}

/** Removes band datasets, bindings and relations that no longer point at an existing dataset or field. */
export function cleanReferences(draft: Draft<ReportDocument>): void {
  const fields = new Map(draft.datasets.map(d => [d.id, new Set(d.fields.map(f => f.id))]));
  const hasField = (datasetId: string | undefined, field: string) =>
    datasetId !== undefined && (fields.get(datasetId)?.has(field) ?? false);
  for (const band of draft.bands) {
    if (band.dataset !== undefined && !fields.has(band.dataset)) delete band.dataset;
    for (const element of band.elements) {
      const binding = element.binding;
      if (binding && !hasField(effectiveDatasetId(draft as ReportDocument, band as Band, binding), binding.field)) {
        delete element.binding;
      }
    }
  }
  const valid = draft.relations.filter(r => hasField(r.parent, r.parentKey) && hasField(r.child, r.childKey));
  if (valid.length !== draft.relations.length) draft.relations = valid;
}

export const datasetCommands = [
  command<{ dataset: Dataset }>('dataset.add', (draft, { dataset }, base) => {
    if (base.datasets.some(d => d.id === dataset.id)) reject('duplicate-id', `Dataset-id '${dataset.id}' bestaat al`);
    draft.datasets.push(dataset as Draft<Dataset>);
  }),
  command<{ id: string; patch: Partial<Dataset> }>('dataset.update', (draft, { id, patch }, base) => {
    const i = datasetIndex(base, id);
    if ('name' in patch && isBlank(patch.name)) reject('invalid-args', 'Datasetnaam mag niet leeg zijn');
    mergeInto(draft.datasets[i], patch);
    if (patch.fields !== undefined) cleanReferences(draft);
  }),
  command<{ id: string; fieldId: string }>('dataset.removeField', (draft, { id, fieldId }, base) => {
    const i = datasetIndex(base, id);
    const dataset = base.datasets[i];
    if (!dataset.fields.some(f => f.id === fieldId)) reject('unknown-field', `Onbekend veld '${fieldId}' in '${id}'`);
    const target = draft.datasets[i];
    target.fields = dataset.fields.filter(f => f.id !== fieldId);
    target.rows = dataset.rows.map(row => {
      if (!Object.hasOwn(row, fieldId)) return row;
      const { [fieldId]: _removed, ...rest } = row;
      return rest;
    });
    cleanReferences(draft);
  }),
  command<{ id: string }>('dataset.remove', (draft, { id }, base) => {
    const i = datasetIndex(base, id);
    base.bands.forEach((band, b) => band.elements.forEach((element, e) => {
      if (element.binding && effectiveDatasetId(base, band, element.binding) === id) delete draft.bands[b].elements[e].binding;
    }));
    draft.datasets.splice(i, 1);
    cleanReferences(draft);
  }),
];
