// The actions on one dataset from its row in the panel: rename, remove with undo, refresh a REST source
// (asking for the credential when none is remembered) with its progress per page, export as CSV. The
// REST code is fetched on the first refresh, so the designer's first screen does not carry it.

import { signal } from '@preact/signals';
import { createHttpDesktopApi } from '../../bridge/client';
import { documentStore } from '../../bridge/session';
import { removeDataset } from '../../data/removeDataset';
import { CSV_MIME, datasetCsv } from '../../data/exportCsv';
import { downloadName, type Dataset } from '../../model';
import { showToast } from '../designer/toasts';
import { deliverFile } from './deliverFile';
import { sessionStore } from '../../preview/sessionStore';
import { translate } from '../i18n/translate';
import { showDialog } from './dialogs';
import { panelStore } from './panelStore';
import { reportOutcome, runCommand, undoAction } from './report';
import { restSettings } from './restSettings';

/** Datasets being refreshed, with the page reached so far. */
export const refreshing = signal<ReadonlyMap<string, number>>(new Map());

function setRefreshing(datasetId: string, page: number | undefined): void {
  const next = new Map(refreshing.value);
  if (page === undefined) next.delete(datasetId); else next.set(datasetId, page);
  refreshing.value = next;
}

export function renameDataset(datasetId: string, name: string): boolean {
  return runCommand('dataset.update', { id: datasetId, patch: { name: name.trim() } }, 'history.datasetUpdate');
}

export function removeDatasetWithUndo(datasetId: string): void {
  reportOutcome(removeDataset(panelStore, datasetId), undoAction());
}

/** Refreshes the rows of a REST dataset; `typed` is a credential just entered. Answers whether it succeeded. */
export async function refreshDataset(datasetId: string, typed?: string): Promise<boolean> {
  if (refreshing.value.has(datasetId)) return false;
  setRefreshing(datasetId, 0);
  try {
    const settings = restSettings({ onPage: page => setRefreshing(datasetId, page) });
    const { refreshRestSource } = await import('../../data/restOperations');
    const outcome = await refreshRestSource(panelStore, sessionStore.credentials, datasetId, typed, settings);
    if (!outcome.ok && outcome.error.code === 'credential-required') {
      showDialog({ kind: 'credential', datasetId });
      return false;
    }
    return reportOutcome(outcome);
  } finally {
    setRefreshing(datasetId, undefined);
  }
}

/** Progress while pages arrive; before the first has, the first is the one on its way. */
export const refreshText = (page: number): string => translate('data.refreshPage', { n: Math.max(1, page) });

/** The dataset as a CSV file in the report locale's separators: a browser download, or the shell's folder in the window. */
export async function exportDatasetCsv(dataset: Dataset): Promise<void> {
  const bytes = new TextEncoder().encode(datasetCsv(dataset, documentStore.doc?.locale));
  const file = { name: downloadName(dataset.name, '.csv', 'Dataset'), mime: CSV_MIME, bytes };
  const outcome = await deliverFile(createHttpDesktopApi(), file, translate('feedback.fileSaved', { path: file.name }));
  showToast(outcome.kind, outcome.text);
}
