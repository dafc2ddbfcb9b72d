// The actions on one dataset from its row in the panel: rename, remove with undo, refresh a REST source
// (asking for the credential when none is remembered) with its progress per page.

import { signal } from '@preact/signals';
import { refreshRestSource, removeDataset } from '../../data';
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
