// Which dataset a report is driven by: the one its first detail band names, else its first dataset.

import type { Dataset, ReportDocument } from '../model';

/** The dataset of the first detail band that names one (visible or not), else the first; none without datasets. */
export function drivingDataset(document: ReportDocument): Dataset | undefined {
  const named = document.bands.find(band => band.type === 'detail' && band.dataset !== undefined)?.dataset;
  const chosen = named === undefined ? undefined : document.datasets.find(dataset => dataset.id === named);
  return chosen ?? document.datasets[0];
}
