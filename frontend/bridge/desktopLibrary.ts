// The report library over the shell's reports endpoints. Lists that fail are empty, so the library dialog
// still opens; writes that fail carry the client's message.

import { fail, ok, parseDocument } from '../model';
import { createHttpDesktopApi } from './client';
import type { LibrarySummary, ReportLibrary } from './libraryTypes';
import { freeStem } from './stems';
import { timeValue } from './timeValue';
import type { ClientError, DesktopApi } from './types';

const storageFailed = (error: ClientError) => fail({ code: 'storage-failed', message: error.message });

/** The shell's free report id for `stem`; the stem itself when the list cannot be read. */
export async function uniqueShellStem(client: Pick<DesktopApi, 'listReports'>, stem: string): Promise<string> {
  const list = await client.listReports();
  return list.ok ? freeStem(stem, list.data.map(item => item.id)) : stem;
}

export function createDesktopLibrary(client: DesktopApi = createHttpDesktopApi()): ReportLibrary {
  return {
    kind: 'desktop',

    async listSummaries() {
      const list = await client.listReports();
      if (!list.ok) return [];
      const summaries: LibrarySummary[] = list.data.map(item => ({
        id: item.id, name: item.name, savedAt: item.modifiedAt, docVersion: timeValue(item.modifiedAt), format: null,
      }));
      return summaries.sort((a, b) => (a.savedAt < b.savedAt ? 1 : a.savedAt > b.savedAt ? -1 : 0));
    },

    async loadDoc(id) {
      const [report, list] = await Promise.all([client.getReport(id), client.listReports()]);
      if (!report.ok) return fail({ code: report.error.code, message: report.error.message });
      const parsed = parseDocument(report.data);
      if (!parsed.ok) return fail(parsed.error);
      const savedAt = (list.ok ? list.data.find(item => item.id === id)?.modifiedAt : undefined) ?? '';
      return ok({ doc: parsed.value, savedAt, docVersion: timeValue(savedAt) });
    },

    async put(id, doc) {
      const saved = await client.save({ name: id, doc });
      return saved.ok ? ok(undefined) : storageFailed(saved.error);
    },

    async rename(id, name) {
      const renamed = await client.renameReport(id, { name });
      return renamed.ok ? renamed.data.id : undefined;
    },

    async duplicate(id, name) {
      const copy = await client.duplicateReport(id, { name });
      return copy.ok ? copy.data.id : undefined;
    },

    async remove(id) {
      const removed = await client.deleteReport(id);
      return removed.ok ? { id } : undefined;
    },

    async restore(_record, id) {
      const restored = await client.restoreReport(id);
      return restored.ok ? ok(undefined) : storageFailed(restored.error);
    },

    uniqueStem: stem => uniqueShellStem(client, stem),
  };
}
