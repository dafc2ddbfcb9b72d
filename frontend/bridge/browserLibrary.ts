// The report library, the autosave persistence and the template source over browser storage. The active
// report's id lives in "meta" under "active"; a record from the time of a single stored report (key "doc")
// is moved to an id of its own the first time the active id is asked for.

import { cvnError, fail, ok, type PageFormat, type ReportDocument } from '../model';
import { asStoredRecord, isTemplateId, loadRecord, recordName, storedRecord } from './browserRecords';
import type { KeyValueStores } from './idbStores';
import type { DocPersist, LibrarySummary, ReportLibrary, TemplateSource } from './libraryTypes';
import { randomReportId } from './randomId';
import { isObject } from './shapes';
import { firstFreeName } from './stems';

const FORMATS: PageFormat[] = ['a4', 'a5', 'letter', 'custom'];
const ACTIVE_KEY = 'active';
const LEGACY_KEY = 'doc';

function formatOf(doc: unknown): PageFormat | null {
  const format = isObject(doc) && isObject(doc.page) ? doc.page.format : undefined;
  return FORMATS.includes(format as PageFormat) ? (format as PageFormat) : null;
}

async function storedEntries(stores: KeyValueStores, templates: boolean) {
  const entries = await stores.entries('documents');
  if (!entries.ok) return [];
  return entries.value.flatMap(([id, value]) => {
    const record = asStoredRecord(value);
    return record && isTemplateId(id) === templates ? [{ id, record }] : [];
  });
}

const newestFirst = (a: { savedAt: string }, b: { savedAt: string }) =>
  (a.savedAt < b.savedAt ? 1 : a.savedAt > b.savedAt ? -1 : 0);

export function createBrowserLibrary(stores: KeyValueStores): ReportLibrary {
  const rewrite = async (id: string, newId: string, name: string) => {
    const value = await stores.get('documents', id);
    const loaded = value.ok ? loadRecord(value.value) : value;
    if (!loaded.ok) return undefined;
    const doc: ReportDocument = { ...loaded.value.doc, meta: { ...loaded.value.doc.meta, name } };
    const written = await stores.put('documents', newId, storedRecord(doc, Date.now()));
    return written.ok ? newId : undefined;
  };

  return {
    kind: 'browser',

    async listSummaries() {
      const summaries: LibrarySummary[] = (await storedEntries(stores, false)).map(({ id, record }) => ({
        id, name: recordName(record, id), savedAt: record.savedAt, docVersion: record.docVersion, format: formatOf(record.doc),
      }));
      return summaries.sort(newestFirst);
    },

    async loadDoc(id) {
      const value = await stores.get('documents', id);
      if (!value.ok) return value;
      if (value.value === undefined) return fail({ code: 'storage-failed', message: `rapport ${id} bestaat niet` });
      return loadRecord(value.value);
    },

    put: (id, doc) => stores.put('documents', id, storedRecord(doc, Date.now())),
    rename: (id, name) => rewrite(id, id, name),
    duplicate: (id, name) => rewrite(id, randomReportId(), name),

    async remove(id) {
      const removed = await stores.delete('documents', id);
      return removed.ok ? { id } : undefined;
    },

    async restore(record, id) {
      if (!record) return fail({ code: 'storage-failed', message: `rapport ${id} kan niet terugkomen` });
      return stores.put('documents', id, storedRecord(record.doc, record.docVersion, new Date(record.savedAt || Date.now())));
    },

    // Browser ids are random, so a free stem is judged by the reports' names.
    async uniqueStem(stem) {
      const names = (await storedEntries(stores, false)).map(({ id, record }) => recordName(record, id));
      return firstFreeName(stem, new Set(names));
    },
  };
}

export function createBrowserPersist(stores: KeyValueStores, announce?: (docId: string, docVersion: number) => void): DocPersist {
  return {
    async save(docId, doc, docVersion) {
      const written = await stores.put('documents', docId, storedRecord(doc, docVersion));
      if (written.ok) announce?.(docId, docVersion);
      return written;
    },
    async load(docId) {
      const value = await stores.get('documents', docId);
      if (!value.ok) return value;
      return value.value === undefined ? ok(undefined) : loadRecord(value.value);
    },
  };
}

export function createBrowserTemplates(stores: KeyValueStores): TemplateSource {
  return {
    async listTemplates() {
      return (await storedEntries(stores, true))
        .map(({ id, record }) => ({ id, name: recordName(record, id), savedAt: record.savedAt }))
        .sort(newestFirst);
    },
    async readTemplate(id) {
      const value = await stores.get('documents', id);
      const loaded = value.ok && value.value !== undefined && isTemplateId(id) ? loadRecord(value.value) : undefined;
      if (!loaded) return fail(cvnError('no-doc-json', `template ${id} bestaat niet`));
      return loaded.ok ? ok(loaded.value.doc) : fail(loaded.error);
    },
  };
}

/** The active report's id, after moving a record left under the old single key to an id of its own. */
export async function readActiveId(stores: KeyValueStores): Promise<string | undefined> {
  const legacy = await stores.get('meta', LEGACY_KEY);
  if (legacy.ok && asStoredRecord(legacy.value)) {
    const id = randomReportId();
    const moved = await stores.put('documents', id, legacy.value);
    // The old record goes only once it is safe under its new id.
    if (moved.ok && (await stores.put('meta', ACTIVE_KEY, id)).ok) {
      await stores.delete('meta', LEGACY_KEY);
      return id;
    }
  }
  const active = await stores.get('meta', ACTIVE_KEY);
  return active.ok && typeof active.value === 'string' ? active.value : undefined;
}

export function writeActiveId(stores: KeyValueStores, id: string) {
  return stores.put('meta', ACTIVE_KEY, id);
}
