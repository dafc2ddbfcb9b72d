// Loading a report document: any JSON value in, a valid schema-4 document or the first problem out.
// Older versions are migrated, the structure checked (defaults filled, unknown members dropped), the
// cross-references checked, and REST credentials removed so that they never stay in a document. Asset ids
// that are not safe as entry names are renamed first (see assetIds.ts).

import * as v from 'valibot';
import { firstCrossReferenceIssue, type Path } from './crossReferences';
import { docFormatError, type DocFormatError } from './errors';
import { withSafeAssetIds } from './assetIds';
import { migrateDocument } from './migrate';
import { fail, ok, type Result } from './result';
import { documentSchema, structuralReason } from './schema';
import { SCHEMA_VERSION, type ReportDocument } from './types';

function schemaError(path: Path, reason: string): DocFormatError {
  const where = path.length > 0 ? path.join('.') : '?';
  return docFormatError('schema', `doc.json voldoet niet aan het schema (${where}: ${reason || 'onbekend'})`);
}

function withoutCredentials(doc: ReportDocument): ReportDocument {
  for (const dataset of doc.datasets) {
    if (dataset.source?.kind === 'rest') delete dataset.source.credential;
  }
  return doc;
}

/** A loaded document and the asset ids that were renamed to safe ones on the way (old id to new). */
export interface LoadedDocument {
  document: ReportDocument;
  assetRenames: Map<string, string>;
}

/** `parseDocument`, also telling which asset ids it renamed, so a container can find their entries. */
export function loadDocument(value: unknown): Result<LoadedDocument, DocFormatError> {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) {
    return fail(docFormatError('not-an-object', 'doc.json is geen JSON-object'));
  }
  let raw = value as Record<string, unknown>;
  if (raw.schemaVersion !== SCHEMA_VERSION) {
    const migrated = migrateDocument(raw);
    if (!migrated.ok) return fail(docFormatError(migrated.error.code, migrated.error.message));
    raw = migrated.value;
  }
  const safe = withSafeAssetIds(raw);
  raw = safe.raw;
  const checked = v.safeParse(documentSchema, raw, { abortEarly: true, message: structuralReason });
  if (!checked.success) {
    const first = checked.issues[0];
    return fail(schemaError(first.path?.map(item => item.key as string | number) ?? [], first.message));
  }
  // The schema's output is a fresh object tree, so it may be changed in place.
  const doc = checked.output as ReportDocument;
  const broken = firstCrossReferenceIssue(doc);
  if (broken) return fail(schemaError(broken.path, broken.message));
  return ok({ document: withoutCredentials(doc), assetRenames: safe.renames });
}

/** The validated document, or a `DocFormatError` describing the first issue. */
export function parseDocument(value: unknown): Result<ReportDocument, DocFormatError> {
  const loaded = loadDocument(value);
  return loaded.ok ? ok(loaded.value.document) : loaded;
}
