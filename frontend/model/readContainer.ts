// Reading a report container (.cvn): a ZIP archive with doc.json and one "assets/<id>" entry per image.
// Sizes are judged from the central directory before anything is inflated, and again while inflating,
// so neither a declared nor a real bomb gets further than the limits. The first entry named doc.json decides.

import { encodeBase64 } from './base64';
import { cvnError, type CvnError } from './errors';
import { inflateLimited } from './inflateLimited';
import { MAX_CONTAINER_BYTES, MAX_ENTRY_BYTES } from './limits';
import { loadDocument, type LoadedDocument } from './parseDocument';
import { fail, ok, type Result } from './result';
import type { ReportDocument } from './types';
import { entryData, readZipDirectory, type ZipEntry } from './zipDirectory';

export interface ContainerContent {
  document: ReportDocument;
  /** Every "assets/<id>" entry by id, also those that no asset record names. */
  assets: Map<string, Uint8Array>;
}

const tooLarge = () => cvnError('too-large', 'gedecomprimeerde inhoud overschrijdt 64 MiB');
const notAContainer = (reason: string) => cvnError('doc', `geen geldige .cvn-bundel: ${reason}`);
const ASSET_PREFIX = 'assets/';

function declaredSizesFit(entries: ZipEntry[]): boolean {
  let total = 0;
  for (const entry of entries) {
    total += entry.uncompressedSize;
    if (entry.uncompressedSize > MAX_ENTRY_BYTES || total > MAX_CONTAINER_BYTES) return false;
  }
  return true;
}

function inflateAll(bytes: Uint8Array, entries: ZipEntry[]): Result<Uint8Array[], CvnError> {
  const contents: Uint8Array[] = [];
  let total = 0;
  for (const entry of entries) {
    if (entry.flags & 1) return fail(notAContainer(`'${entry.name}' is versleuteld`));
    if (entry.method !== 0 && entry.method !== 8) return fail(notAContainer(`compressiemethode ${entry.method} van '${entry.name}' wordt niet ondersteund`));
    const data = entryData(bytes, entry);
    if (typeof data === 'string') return fail(notAContainer(data));
    const allowed = Math.min(MAX_ENTRY_BYTES, MAX_CONTAINER_BYTES - total);
    // A stored entry is copied, so that the answer does not hold on to the whole container.
    const inflated = entry.method === 0 ? { ok: true as const, bytes: data.slice() } : inflateLimited(data, allowed);
    if (!inflated.ok) return fail(inflated.tooLarge ? tooLarge() : notAContainer(`'${entry.name}': ${inflated.reason}`));
    const content = inflated.bytes;
    total += content.length;
    if (content.length > MAX_ENTRY_BYTES || total > MAX_CONTAINER_BYTES) return fail(tooLarge());
    contents.push(content);
  }
  return ok(contents);
}

function parseDocJson(bytes: Uint8Array): Result<LoadedDocument, CvnError> {
  let value: unknown;
  try {
    value = JSON.parse(new TextDecoder('utf-8').decode(bytes));
  } catch (error) {
    return fail(cvnError('bad-json', `doc.json is geen geldige JSON: ${(error as Error).message}`));
  }
  const parsed = loadDocument(value);
  return parsed.ok ? parsed : fail(cvnError('doc', parsed.error.message));
}

/** The document and asset bytes of a container, or a `CvnError`. */
export function readContainer(bytes: Uint8Array): Result<ContainerContent, CvnError> {
  const directory = readZipDirectory(bytes);
  if (!directory.ok) return fail(notAContainer(directory.reason));
  const { entries } = directory;
  if (!declaredSizesFit(entries)) return fail(tooLarge());
  const inflated = inflateAll(bytes, entries);
  if (!inflated.ok) return inflated;

  const docIndex = entries.findIndex(e => e.name === 'doc.json');
  if (docIndex < 0) return fail(cvnError('no-doc-json', '.cvn-bundel zonder doc.json'));
  const parsed = parseDocJson(inflated.value[docIndex]);
  if (!parsed.ok) return parsed;

  // An entry of a renamed asset is found under the asset's new id; other entries keep their names.
  const { document, assetRenames } = parsed.value;
  const assets = new Map<string, Uint8Array>();
  entries.forEach((entry, i) => {
    if (entry.name.startsWith(ASSET_PREFIX) && !entry.name.endsWith('/')) {
      const id = entry.name.slice(ASSET_PREFIX.length);
      assets.set(assetRenames.get(id) ?? id, inflated.value[i]);
    }
  });
  for (const asset of document.assets) {
    const entry = assets.get(asset.id);
    if (entry) asset.data = encodeBase64(entry);
  }
  return ok({ document, assets });
}
