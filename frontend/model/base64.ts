// Standard Base64 for asset bytes, without Node's Buffer so that it runs in the page and the worker alike.
// The fastest coder the platform has does the work: toBase64/fromBase64 where present, Node's Buffer in
// Node (its btoa is slow), else btoa/atob on chunks. Decoding reports anything that is not Base64 as undefined.

type WithBase64 = Uint8Array & { toBase64?: () => string };
type Uint8ArrayWithBase64 = typeof Uint8Array & { fromBase64?: (text: string) => Uint8Array };
interface NodeBuffer { from(data: Uint8Array | string, encoding?: string): Uint8Array & { toString(encoding: string): string } }
const nodeBuffer = (globalThis as { Buffer?: NodeBuffer }).Buffer;

// A multiple of 3, so that chunks encode without padding in between.
const CHUNK = 3 * 16 * 1024;
const BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;

/** The bytes as standard Base64 with padding. */
export function encodeBase64(bytes: Uint8Array): string {
  const native = (bytes as WithBase64).toBase64;
  if (typeof native === 'function') return native.call(bytes);
  if (nodeBuffer) return nodeBuffer.from(bytes).toString('base64');
  const parts: string[] = [];
  for (let start = 0; start < bytes.length; start += CHUNK) {
    const chunk = bytes.subarray(start, start + CHUNK);
    parts.push(btoa(String.fromCharCode.apply(null, chunk as unknown as number[])));
  }
  return parts.join('');
}

/** The bytes of a Base64 text (white space ignored, padding optional), or undefined when it is not Base64. */
export function decodeBase64(text: string): Uint8Array | undefined {
  const clean = /[\t\n\r ]/.test(text) ? text.replace(/[\t\n\r ]/g, '') : text;
  if (!BASE64.test(clean) || clean.length % 4 === 1) return undefined;
  const from = (Uint8Array as Uint8ArrayWithBase64).fromBase64;
  try {
    if (typeof from === 'function') return from(clean.replace(/=+$/, ''));
    if (nodeBuffer) return new Uint8Array(nodeBuffer.from(clean, 'base64'));
    const binary = atob(clean);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  } catch {
    return undefined;
  }
}
