// Asset ids name the "assets/<id>" entries of a container, so only ids that are safe as a file name
// anywhere are admitted: letters, digits, "-", "_" and ".", not "." first, at most 64 characters. A
// document stored with other ids is not refused: its assets are renamed to safe ids and the image
// elements that show them follow, so nothing in it is lost.

const SAFE_ASSET_ID = /^[A-Za-z0-9_-][A-Za-z0-9._-]{0,63}$/;
const MAX_ASSET_ID = 64;

/** Whether an asset id may stand in a document and name a container entry. */
export function isSafeAssetId(id: string): boolean {
  return SAFE_ASSET_ID.test(id);
}

/** A safe id for `id` that is none of `taken`: other characters, runs of dots and a leading dot become "_", then a counter. */
export function safeAssetId(id: string, taken: ReadonlySet<string>): string {
  const underscores = (run: string) => '_'.repeat(run.length);
  const cleaned = id.replace(/[^A-Za-z0-9._-]/g, '_').replace(/\.{2,}/g, underscores).replace(/^\./, '_');
  const base = (cleaned || 'asset').slice(0, MAX_ASSET_ID);
  if (!taken.has(base)) return base;
  for (let n = 2; ; n++) {
    const suffix = `-${n}`;
    const candidate = base.slice(0, MAX_ASSET_ID - suffix.length) + suffix;
    if (!taken.has(candidate)) return candidate;
  }
}

type Raw = Record<string, unknown>;
const isRecord = (x: unknown): x is Raw => typeof x === 'object' && x !== null && !Array.isArray(x);

function renameImages(bands: unknown, renames: ReadonlyMap<string, string>): unknown {
  if (!Array.isArray(bands)) return bands;
  return bands.map(band => {
    if (!isRecord(band) || !Array.isArray(band.elements)) return band;
    const elements = band.elements.map(element => {
      if (!isRecord(element) || element.kind !== 'image' || !isRecord(element.props)) return element;
      const renamed = typeof element.props.assetId === 'string' ? renames.get(element.props.assetId) : undefined;
      return renamed === undefined ? element : { ...element, props: { ...element.props, assetId: renamed } };
    });
    return { ...band, elements };
  });
}

/**
 * The raw document (migrated, not yet checked) with every unsafe asset id renamed and the image
 * elements pointing at the new ids, and the renames by old id. The given value is not changed.
 */
export function withSafeAssetIds(raw: Raw): { raw: Raw; renames: Map<string, string> } {
  const renames = new Map<string, string>();
  if (!Array.isArray(raw.assets)) return { raw, renames };
  const ids = raw.assets.map(asset => (isRecord(asset) && typeof asset.id === 'string' ? asset.id : undefined));
  const taken = new Set(ids.filter((id): id is string => id !== undefined && isSafeAssetId(id)));
  for (const id of ids) {
    if (id === undefined || isSafeAssetId(id) || renames.has(id)) continue;
    const safe = safeAssetId(id, taken);
    taken.add(safe);
    renames.set(id, safe);
  }
  if (renames.size === 0) return { raw, renames };
  const assets = raw.assets.map((asset, i) => {
    const renamed = ids[i] === undefined ? undefined : renames.get(ids[i] as string);
    return renamed === undefined ? asset : { ...(asset as Raw), id: renamed };
  });
  return { raw: { ...raw, assets, bands: renameImages(raw.bands, renames) }, renames };
}
