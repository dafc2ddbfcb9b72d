// An image file as a document asset: files above 10 MiB are refused before they are read; otherwise the
// asset gets a new id, the file's type (else PNG), its name, its natural size when it decodes, and the
// bytes in Base64.

import { encodeBase64, MAX_ASSET_FILE_BYTES, newId, type Asset } from '../../model';
import { translate } from '../i18n/translate';

/** What the user reads about the limit. */
export const ASSET_LIMIT_TEXT = '10 MB';

export type ImageAssetResult = { ok: true; asset: Asset } | { ok: false; message: string };

export interface ImageFile {
  name: string;
  type: string;
  size: number;
  bytes(): Promise<Uint8Array>;
}

export type NaturalSize = (file: ImageFile) => Promise<{ width: number; height: number } | undefined>;

export async function imageAsset(file: ImageFile, naturalSize: NaturalSize): Promise<ImageAssetResult> {
  if (file.size > MAX_ASSET_FILE_BYTES) return { ok: false, message: translate('asset.tooLarge', { max: ASSET_LIMIT_TEXT }) };
  const bytes = await file.bytes();
  const size = await naturalSize(file);
  return {
    ok: true,
    asset: { id: newId('a'), mime: file.type || 'image/png', name: file.name, ...size, data: encodeBase64(bytes) },
  };
}

/** A file the user picked, read the way `imageAsset` reads. */
export function fromBrowserFile(file: File): ImageFile {
  return { name: file.name, type: file.type, size: file.size, bytes: async () => new Uint8Array(await file.arrayBuffer()) };
}

/** The decoded size of a browser file, or undefined when the browser cannot decode it. */
export const browserNaturalSize = async (file: Blob) => {
  try {
    const bitmap = await createImageBitmap(file);
    const size = { width: bitmap.width, height: bitmap.height };
    bitmap.close();
    return size;
  } catch {
    return undefined;
  }
};
