// Records of reports kept in browser storage: `{doc, docVersion, savedAt}` under the report's id, with
// templates under ids that begin with "tpl:". Reading a record checks it and loads its document.

import { fail, ok, parseDocument, type ReportDocument, type Result } from '../model';
import { isObject } from './shapes';
import type { LibraryRecord } from './libraryTypes';

export const TEMPLATE_PREFIX = 'tpl:';

export interface StoredRecord { doc: unknown; docVersion: number; savedAt: string }

export const isTemplateId = (id: string) => id.startsWith(TEMPLATE_PREFIX);

export function storedRecord(doc: ReportDocument, docVersion: number, now = new Date()): StoredRecord {
  return { doc, docVersion, savedAt: now.toISOString() };
}

/** The stored value as a record whose document is still unchecked; undefined when it is not one. */
export function asStoredRecord(value: unknown): StoredRecord | undefined {
  if (!isObject(value) || !isObject(value.doc)) return undefined;
  return {
    doc: value.doc,
    docVersion: typeof value.docVersion === 'number' ? value.docVersion : 0,
    savedAt: typeof value.savedAt === 'string' ? value.savedAt : '',
  };
}

/** The record with its document loaded, or the loading error. */
export function loadRecord(value: unknown): Result<LibraryRecord> {
  const record = asStoredRecord(value);
  if (!record) return fail({ code: 'not-an-object', message: 'doc.json is geen JSON-object' });
  const parsed = parseDocument(record.doc);
  return parsed.ok ? ok({ doc: parsed.value, docVersion: record.docVersion, savedAt: record.savedAt }) : fail(parsed.error);
}

/** The report's display name: `meta.name`, or the id when that is blank. */
export function recordName(record: StoredRecord, id: string): string {
  const meta = isObject(record.doc) && isObject(record.doc.meta) ? record.doc.meta : {};
  return typeof meta.name === 'string' && meta.name.trim() !== '' ? meta.name : id;
}
