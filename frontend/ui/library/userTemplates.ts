// The user's own templates in browser storage, beside the reports under ids that begin with "tpl:".
// Each is a stored record (document, version, save time) whose document's name is the template's name.
// Removing answers the stored value, so that it can be put back unchanged.

import { storedRecord, loadRecord, TEMPLATE_PREFIX } from '../../bridge/browserRecords';
import type { KeyValueStores } from '../../bridge/idbStores';
import { randomReportId } from '../../bridge/randomId';
import { fail, ok, type ReportDocument, type Result } from '../../model';

export interface UserTemplates {
  save(doc: ReportDocument, name: string): Promise<Result<string>>;
  rename(id: string, name: string): Promise<Result<void>>;
  remove(id: string): Promise<Result<unknown>>;
  restore(id: string, stored: unknown): Promise<Result<void>>;
}

const named = (doc: ReportDocument, name: string): ReportDocument => ({ ...doc, meta: { ...doc.meta, name } });

export function createUserTemplates(stores: KeyValueStores, now: () => Date = () => new Date()): UserTemplates {
  return {
    async save(doc, name) {
      const id = TEMPLATE_PREFIX + randomReportId();
      const written = await stores.put('documents', id, storedRecord(named(doc, name), 0, now()));
      return written.ok ? ok(id) : written;
    },
    async rename(id, name) {
      const value = await stores.get('documents', id);
      if (!value.ok) return value;
      if (value.value === undefined) return fail({ code: 'storage-failed', message: `template ${id} bestaat niet` });
      const loaded = loadRecord(value.value);
      if (!loaded.ok) return loaded;
      return stores.put('documents', id, storedRecord(named(loaded.value.doc, name), loaded.value.docVersion, now()));
    },
    async remove(id) {
      const value = await stores.get('documents', id);
      if (!value.ok) return value;
      if (value.value === undefined) return fail({ code: 'storage-failed', message: `template ${id} bestaat niet` });
      const removed = await stores.delete('documents', id);
      return removed.ok ? ok(value.value) : removed;
    },
    restore: (id, stored) => stores.put('documents', id, stored),
  };
}
