// Which of the panel's dialogs is open, if any. One at a time: opening another replaces it.

import { signal } from '@preact/signals';

export type DialogRequest =
  | { kind: 'import' }
  | { kind: 'sql' }
  | { kind: 'rest'; datasetId?: string }
  | { kind: 'grid'; datasetId: string }
  | { kind: 'credential'; datasetId: string }
  | { kind: 'parameter'; id?: string }
  | { kind: 'relation'; id?: string }
  | { kind: 'formula'; id?: string };

export const openDialog = signal<DialogRequest | undefined>(undefined);

export const showDialog = (request: DialogRequest): void => { openDialog.value = request; };
export const closeDialog = (): void => { openDialog.value = undefined; };
