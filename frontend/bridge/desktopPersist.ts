// Autosave over the shell: every write is a save into the report library. Nothing is ever read back, so
// an autosave never replaces the open document with the stored one.

import { fail, ok } from '../model';
import { createHttpDesktopApi } from './client';
import type { DocPersist } from './libraryTypes';
import type { DesktopApi } from './types';

export function createDesktopPersist(client: DesktopApi = createHttpDesktopApi()): DocPersist {
  return {
    async save(docId, doc) {
      const saved = await client.save({ name: docId, doc });
      return saved.ok ? ok(undefined) : fail({ code: 'storage-failed', message: saved.error.message });
    },
    load: async () => ok(undefined),
  };
}
