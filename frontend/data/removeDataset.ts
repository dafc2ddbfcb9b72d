// Removing a dataset with everything that pointed at it: the user is told how many references went
// with it (relations, detail bands, element bindings) and can undo the one step.

import type { ReportDocument } from '../model';
import { effectiveDatasetId } from '../model/commands/datasets';
import { datasetOf, dispatchStep, type DatasetStore, type OperationResult } from './operationTypes';

/** Relations with the dataset as parent or child, bands that iterate it, and bindings that read it. */
export function countDatasetReferences(doc: ReportDocument, datasetId: string): number {
  let count = doc.relations.filter(r => r.parent === datasetId || r.child === datasetId).length;
  for (const band of doc.bands) {
    if (band.dataset === datasetId) count++;
    for (const { binding } of band.elements) {
      if (binding && effectiveDatasetId(doc, band, binding) === datasetId) count++;
    }
  }
  return count;
}

export function removeDataset(store: DatasetStore, datasetId: string): OperationResult {
  const found = datasetOf(store, datasetId);
  if (!found.ok) return found;
  const references = countDatasetReferences(store.doc!, datasetId);
  const notice = references > 0 ? { key: 'feedback.datasetRemovedInUse', values: { n: references } } : { key: 'feedback.datasetRemoved' };
  return dispatchStep(store, 'dataset.remove', { id: datasetId }, 'history.datasetRemove', datasetId, [notice]);
}
