// The three storage roles the designer uses, each with one implementation over the shell and one over
// the browser's own storage: the report library, the autosave persistence and the template source.

import type { PageFormat, ReportDocument, Result } from '../model';

export interface LibrarySummary {
  id: string;
  name: string;
  savedAt: string;
  docVersion: number;
  format: PageFormat | null;
}

export interface LibraryRecord {
  doc: ReportDocument;
  savedAt: string;
  docVersion: number;
}

export interface ReportLibrary {
  readonly kind: 'desktop' | 'browser';
  /** Newest first; a list that cannot be read is empty. */
  listSummaries(): Promise<LibrarySummary[]>;
  loadDoc(id: string): Promise<Result<LibraryRecord>>;
  put(id: string, doc: ReportDocument): Promise<Result<void>>;
  /** The renamed report's id, or undefined when it failed. */
  rename(id: string, name: string): Promise<string | undefined>;
  /** The copy's id, or undefined when it failed. */
  duplicate(id: string, name: string): Promise<string | undefined>;
  remove(id: string): Promise<{ id: string } | undefined>;
  restore(record: LibraryRecord | undefined, id: string): Promise<Result<void>>;
  /** A report id made from `stem` that no stored report uses. */
  uniqueStem(stem: string): Promise<string>;
}

export interface DocPersist {
  save(docId: string, doc: ReportDocument, docVersion: number): Promise<Result<void>>;
  /** The stored record, or undefined when none is stored. */
  load(docId: string): Promise<Result<LibraryRecord | undefined>>;
}

export interface TemplateSummary { id: string; name: string; savedAt: string }

export interface TemplateSource {
  listTemplates(): Promise<TemplateSummary[]>;
  readTemplate(id: string): Promise<Result<ReportDocument>>;
}
