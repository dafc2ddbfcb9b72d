// Brings documents of older schema versions up to version 4, one step at a time. The input is not
// modified; a migrated document is a shallow copy with the changed members replaced.

import { migrationError, type MigrationError } from './errors';
import { fail, ok, type Result } from './result';
import { SCHEMA_VERSION } from './types';

type RawDocument = Record<string, unknown>;

/** Step n turns a version-n document into a version-(n+1) one. */
const STEPS: Record<number, (doc: RawDocument) => void> = {
  1: doc => { if (!Array.isArray(doc.expressions)) doc.expressions = []; },
  2: () => {},
  3: () => {},
};

/** The document at schema version 4, or why it cannot get there. */
export function migrateDocument(value: RawDocument): Result<RawDocument, MigrationError> {
  if (!('schemaVersion' in value) || value.schemaVersion === undefined) {
    return fail(migrationError('legacy-unsupported', 'Document zonder schemaVersion (legacy): import nog niet ondersteund'));
  }
  const version = value.schemaVersion;
  if (typeof version !== 'number' || !Number.isInteger(version)) {
    return fail(migrationError('missing-step', 'schemaVersion is geen integer'));
  }
  if (version > SCHEMA_VERSION) {
    return fail(migrationError('newer-version', `Document is versie ${version}, deze app ondersteunt tot ${SCHEMA_VERSION}: upgrade de app`));
  }
  const doc: RawDocument = { ...value };
  for (let v = version; v < SCHEMA_VERSION; v++) {
    const step = STEPS[v];
    if (!step) return fail(migrationError('missing-step', `Geen migratiestap ${v} → ${v + 1}`));
    doc.schemaVersion = v + 1;
    step(doc);
  }
  return ok(doc);
}
