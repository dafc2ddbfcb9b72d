// Where images come from: data URLs made from the generated PNGs and the document's own asset data. The
// preview shows only image types a browser draws safely; the PDF document embeds every asset with data.

import { encodeBase64 } from '../model';
import type { PageAssets, ResolveSource } from './types';

export const PREVIEW_IMAGE_MIMES: readonly string[] = [
  'image/png', 'image/jpeg', 'image/gif', 'image/webp', 'image/avif', 'image/bmp', 'image/svg+xml',
];

/** Sources for the preview and the browser's print: document assets of other types have none. */
export function previewSources(assets: PageAssets): ResolveSource {
  return assetSources(assets, mime => PREVIEW_IMAGE_MIMES.includes(mime));
}

/** Sources for the PDF document: every document asset with data, under its own type. */
export function pdfSources(assets: PageAssets): ResolveSource {
  return assetSources(assets, () => true);
}

function assetSources(assets: PageAssets, showsType: (mime: string) => boolean): ResolveSource {
  const generated = new Map(assets.generated.map(asset => [asset.id, asset.bytes]));
  const document = new Map(assets.document.map(asset => [asset.id, asset]));
  // A barcode may sit on many pages; its bytes are encoded once.
  const generatedUrls = new Map<string, string>();
  return (assetId, origin) => {
    if (origin === 'generated') {
      const bytes = generated.get(assetId);
      if (!bytes) return undefined;
      let url = generatedUrls.get(assetId);
      if (url === undefined) generatedUrls.set(assetId, url = `data:image/png;base64,${encodeBase64(bytes)}`);
      return url;
    }
    const asset = document.get(assetId);
    if (!asset?.data || !showsType(asset.mime)) return undefined;
    return `data:${asset.mime};base64,${asset.data}`;
  };
}
