// Datasets and their fields. When datasets or fields change, references that no longer hold are
// cleaned: band datasets, element bindings, chart datasets and relations that point at nothing are removed. An added
// or patched dataset must load again (sound members, unique field ids, an id that never changes), and
// a REST credential never reaches the document.

import type { Draft } from 'immer';
import type { Band, Binding, Dataset, ReportDocument, Row, ValueType } from '../types';
import { command } from './command';
import { datasetIndex } from './lookup';
import { isBlank, merged, mergeInto } from './merge';
import { invalidArgs, reject } from './rejected';
import { checked, datasetShape, patchOf, recordOf, rowShape } from './shapes';
import { convertedColumn, NUMBER_FORMATS, PLAIN_FORMAT, type NumberFormat } from './fieldValues';

const VALUE_TYPES: readonly string[] = ['string', 'number', 'date', 'boolean'];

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
      // A chart over a removed dataset falls back to its band's rows.
      if (element.kind === 'chart' && element.props.dataset !== undefined && !fields.has(element.props.dataset)) {
        delete element.props.dataset;
      }
    }
  }
  const valid = draft.relations.filter(r => hasField(r.parent, r.parentKey) && hasField(r.child, r.childKey));
  if (valid.length !== draft.relations.length) draft.relations = valid;
}

function checkFieldIdsUnique(dataset: Dataset): void {
  const seen = new Set<string>();
  for (const { id } of dataset.fields) {
    if (seen.has(id)) reject('duplicate-id', `Veld-id '${id}' bestaat al in dataset '${dataset.name}'`);
    seen.add(id);
  }
}

/** The source as it may be stored: a REST credential is only ever held in memory. */
function withoutCredential<T extends Pick<Dataset, 'source'>>(dataset: T): T {
  if (dataset.source?.kind !== 'rest' || !('credential' in dataset.source)) return dataset;
  const { credential: _dropped, ...source } = dataset.source;
  return { ...dataset, source };
}

/** Refuses a patched dataset that would not load again; rows the patch kept as they were are not read again. */
function checkPatchedDataset(before: Dataset, after: Dataset): void {
  const what = `Ongeldige dataset '${before.id}'`;
  checked(datasetShape, { ...after, rows: Array.isArray(after.rows) ? [] : after.rows }, what);
  after.rows.forEach((row, r) => { if (row !== before.rows[r]) checked(rowShape, row, what, ['rows', r]); });
  checkFieldIdsUnique(after);
}

export const datasetCommands = [
  command<{ dataset: Dataset }>('dataset.add', (draft, { dataset }, base) => {
    const given = recordOf<Dataset>(dataset, 'Dataset moet een object zijn');
    if (base.datasets.some(d => d.id === given.id)) reject('duplicate-id', `Dataset-id '${given.id}' bestaat al`);
    const added = checked(datasetShape, given, `Ongeldige dataset '${String(given.id)}'`) as Dataset;
    checkFieldIdsUnique(added);
    draft.datasets.push(withoutCredential(added) as Draft<Dataset>);
  }),
  command<{ id: string; patch: Partial<Dataset> }>('dataset.update', (draft, { id, patch }, base) => {
    const i = datasetIndex(base, id);
    const given = withoutCredential(patchOf<Partial<Dataset>>(patch));
    if ('id' in given && given.id !== id) invalidArgs('Dataset-id is onveranderlijk');
    if ('name' in given && isBlank(given.name)) reject('invalid-args', 'Datasetnaam mag niet leeg zijn');
    checkPatchedDataset(base.datasets[i], merged(base.datasets[i], given));
    mergeInto(draft.datasets[i], given);
    if (given.fields !== undefined) cleanReferences(draft);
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
  // The stored rows follow the new type; what does not convert becomes null.
  command<{ id: string; fieldId: string; type: ValueType; format?: NumberFormat }>('dataset.setFieldType', (draft, args, base) => {
    const i = datasetIndex(base, args.id);
    const f = base.datasets[i].fields.findIndex(field => field.id === args.fieldId);
    if (f < 0) reject('unknown-field', `Onbekend veld '${args.fieldId}' in '${args.id}'`);
    if (!VALUE_TYPES.includes(args.type)) invalidArgs(`Onbekend veldtype '${String(args.type)}'`);
    if (args.format !== undefined && !NUMBER_FORMATS.includes(args.format)) invalidArgs(`Onbekend getalformaat '${String(args.format)}'`);
    draft.datasets[i].fields[f].type = args.type;
    draft.datasets[i].rows = convertedColumn(base.datasets[i].rows, args.fieldId, args.type, args.format ?? PLAIN_FORMAT).rows as Draft<Row>[];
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
