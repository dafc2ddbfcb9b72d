// Writing a report container: doc.json first (two-space indented, schema version 4), then one
// "assets/<id>" entry per given asset, all deflated at level 6 and dated 2025-01-15T10:00:00Z in local
// time, without comments or extra fields, so one machine writes the same bytes for the same document.

import { isSafeAssetId } from './assetIds';
import { decodeBase64 } from './base64';
import type { Dataset, ReportDocument } from './types';
import { writeZip, type ZipInput } from './zipWrite';

/** The MIME type of a report container. */
export const CONTAINER_MIME = 'application/zip';

/** The fixed modification time of every entry. */
export const ENTRY_TIME = Date.UTC(2025, 0, 15, 10, 0, 0);

// A REST credential is never kept, also when one has slipped into a document in memory.
function withoutCredential(dataset: Dataset): Dataset {
  if (dataset.source?.kind !== 'rest' || !('credential' in dataset.source)) return dataset;
  const { credential: _dropped, ...source } = dataset.source;
  return { ...dataset, source };
}

/** The archive bytes of a document and its asset bytes (by asset id, in the order given). */
export function writeContainer(document: ReportDocument, assets: ReadonlyMap<string, Uint8Array>): Uint8Array {
  const json = JSON.stringify({ ...document, schemaVersion: 4, datasets: document.datasets.map(withoutCredential) }, null, 2);
  const entries: ZipInput[] = [{ name: 'doc.json', bytes: new TextEncoder().encode(json) }];
  // Only safe ids name entries, so no entry name climbs out of "assets/", starts at a root or holds a backslash.
  for (const [id, bytes] of assets) if (isSafeAssetId(id)) entries.push({ name: `assets/${id}`, bytes });
  return writeZip(entries, 6, ENTRY_TIME);
}

/** The bytes of every asset that carries valid Base64 `data`, in document order, for `writeContainer`. */
export function assetBytesOf(document: ReportDocument): Map<string, Uint8Array> {
  const assets = new Map<string, Uint8Array>();
  for (const asset of document.assets) {
    const bytes = asset.data === undefined ? undefined : decodeBase64(asset.data);
    if (bytes) assets.set(asset.id, bytes);
  }
  return assets;
}
