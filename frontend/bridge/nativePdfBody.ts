// The body of a native PDF request: the render result as JSON, its generated images and the document's
// own images as Base64 lists. Written as one text in pieces, so the pages are serialised once and never
// copied into a second object tree first.

import { encodeBase64 } from '../model/base64';
import type { EncodedImage, NativePdfRequest } from './types';

/** `{"title", "result": {"manifest", "pages", "assets"}, "assets"}` as JSON text. */
export function nativePdfBody({ title, result, assets }: NativePdfRequest): string {
  type Png = { id: string; bytes: Uint8Array };
  const pngs: readonly Png[] = result.assets instanceof Map
    ? [...(result.assets as ReadonlyMap<string, Uint8Array>)].map(([id, bytes]) => ({ id, bytes }))
    : (result.assets as readonly Png[]);
  const generated: EncodedImage[] = pngs.map(({ id, bytes }) => ({ id, mime: 'image/png', data: encodeBase64(bytes) }));
  const stored: EncodedImage[] = assets.flatMap(({ id, mime, data }) => (data === undefined ? [] : [{ id, mime, data }]));
  return `{"title":${JSON.stringify(title)},"result":{"manifest":${JSON.stringify(result.manifest)},"pages":${
    JSON.stringify(result.pages)},"assets":${JSON.stringify(generated)}},"assets":${JSON.stringify(stored)}}`;
}
