// The panel's road to the shell's database connections and queries, and the refresh of a database
// dataset from its row. A connection unknown on this computer is said as such; the rows stay. The query
// code is fetched on the first refresh, so the designer's first screen does not carry it.

import { signal } from '@preact/signals';
import { createHttpDesktopApi } from '../../bridge/client';
import type { DesktopApi } from '../../bridge/types';
import type { ErrorInfo } from '../../model';
import { sessionStore } from '../../preview/sessionStore';
import { showToast } from '../designer/toasts';
import { errorText, translate } from '../i18n/translate';
import { panelStore } from './panelStore';
import { reportOutcome } from './report';

let client: DesktopApi | undefined;

export const shellClient = (): DesktopApi => (client ??= createHttpDesktopApi());

/** Database datasets being refreshed. */
export const refreshingSql = signal<ReadonlySet<string>>(new Set());

/** What a failed query says: the connection missing here, or the error's text with the shell's detail. */
export function sqlErrorText(error: ErrorInfo): string {
  if (error.code === 'missing-connection') return translate('sql.missingConnection', { name: error.message });
  return error.message ? `${errorText(error.code)}: ${error.message}` : errorText(error.code);
}

export async function refreshSqlDataset(datasetId: string): Promise<boolean> {
  if (refreshingSql.value.has(datasetId)) return false;
  refreshingSql.value = new Set([...refreshingSql.value, datasetId]);
  try {
    const { refreshSqlSource } = await import('../../data/sqlOperations');
    const outcome = await refreshSqlSource(panelStore, shellClient(), datasetId, name => sessionStore.parameterValue(name));
    if (outcome.ok) return reportOutcome(outcome);
    showToast('error', sqlErrorText(outcome.error));
    return false;
  } finally {
    const next = new Set(refreshingSql.value);
    next.delete(datasetId);
    refreshingSql.value = next;
  }
}
