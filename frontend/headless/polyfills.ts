// What the engine uses of the web platform that a bare JavaScriptCore context lacks: UTF-8 text
// coding, Base64 and structuredClone. Each is installed only where the host has none of its own,
// so in Node and in the page the platform's own versions keep doing the work.

type Global = Record<string, unknown>;

// The shell's host offers native UTF-8 coding under these names; a large doc.json decodes many times
// faster there than in script.
interface HostCoding {
  corvanaHostDecodeUtf8?: (bytes: Uint8Array) => string;
  corvanaHostEncodeUtf8?: (text: string) => Uint8Array;
}
const host = globalThis as HostCoding;

const CHUNK = 0x8000;

/** UTF-8 bytes of a string; lone surrogates become U+FFFD, as TextEncoder does. */
export function encodeUtf8(text: string): Uint8Array {
  const out = new Uint8Array(text.length * 3);
  let n = 0;
  for (let i = 0; i < text.length; i++) {
    let c = text.charCodeAt(i);
    if (c < 0x80) { out[n++] = c; continue; }
    if (c < 0x800) { out[n++] = 0xc0 | (c >> 6); out[n++] = 0x80 | (c & 63); continue; }
    if (c >= 0xd800 && c <= 0xdfff) {
      const next = i + 1 < text.length ? text.charCodeAt(i + 1) : 0;
      if (c <= 0xdbff && next >= 0xdc00 && next <= 0xdfff) {
        c = 0x10000 + ((c - 0xd800) << 10) + (next - 0xdc00);
        i++;
        out[n++] = 0xf0 | (c >> 18); out[n++] = 0x80 | ((c >> 12) & 63);
        out[n++] = 0x80 | ((c >> 6) & 63); out[n++] = 0x80 | (c & 63);
        continue;
      }
      c = 0xfffd;
    }
    out[n++] = 0xe0 | (c >> 12); out[n++] = 0x80 | ((c >> 6) & 63); out[n++] = 0x80 | (c & 63);
  }
  return out.slice(0, n);
}

/** The text of UTF-8 bytes (a leading BOM dropped); malformed sequences become U+FFFD as TextDecoder
 * makes them (one per maximal bad part), or throw when `fatal`. */
export function decodeUtf8(bytes: Uint8Array, fatal = false): string {
  const parts: string[] = [];
  const units: number[] = [];
  const bad = () => {
    if (fatal) throw new TypeError('The encoded data was not valid UTF-8');
    units.push(0xfffd);
  };
  let needed = 0, seen = 0, code = 0, lower = 0x80, upper = 0xbf;
  let i = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf ? 3 : 0;
  while (i < bytes.length) {
    const b = bytes[i++];
    if (needed === 0) {
      if (b < 0x80) units.push(b);
      else if (b >= 0xc2 && b <= 0xdf) { needed = 1; code = b & 31; }
      else if (b >= 0xe0 && b <= 0xef) { needed = 2; code = b & 15; if (b === 0xe0) lower = 0xa0; if (b === 0xed) upper = 0x9f; }
      else if (b >= 0xf0 && b <= 0xf4) { needed = 3; code = b & 7; if (b === 0xf0) lower = 0x90; if (b === 0xf4) upper = 0x8f; }
      else bad();
    } else if (b < lower || b > upper) {
      // The byte that broke the sequence starts over on its own.
      needed = seen = code = 0; lower = 0x80; upper = 0xbf;
      i--;
      bad();
    } else {
      lower = 0x80; upper = 0xbf;
      code = (code << 6) | (b & 63);
      if (++seen === needed) {
        if (code >= 0x10000) units.push(0xd800 + ((code - 0x10000) >> 10), 0xdc00 + ((code - 0x10000) & 1023));
        else units.push(code);
        needed = seen = code = 0;
      }
    }
    if (units.length >= CHUNK) parts.push(String.fromCharCode.apply(null, units.splice(0, units.length)));
  }
  if (needed > 0) bad();
  parts.push(String.fromCharCode.apply(null, units));
  return parts.join('');
}

class Utf8Encoder {
  readonly encoding = 'utf-8';
  encode(text = ''): Uint8Array { return (host.corvanaHostEncodeUtf8 ?? encodeUtf8)(String(text)); }
}

class Utf8Decoder {
  readonly encoding = 'utf-8';
  private readonly fatal: boolean;
  constructor(label = 'utf-8', options: { fatal?: boolean } = {}) {
    if (!/^utf-?8$/i.test(label.trim())) throw new RangeError(`encoding '${label}' is not supported`);
    this.fatal = options.fatal === true;
  }
  decode(input?: ArrayBuffer | ArrayBufferView): string {
    if (input === undefined) return '';
    const bytes = input instanceof Uint8Array ? input
      : ArrayBuffer.isView(input) ? new Uint8Array(input.buffer, input.byteOffset, input.byteLength) : new Uint8Array(input);
    return !this.fatal && host.corvanaHostDecodeUtf8 ? host.corvanaHostDecodeUtf8(bytes) : decodeUtf8(bytes, this.fatal);
  }
}

const B64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';

function btoaLatin1(binary: string): string {
  let out = '';
  for (let i = 0; i < binary.length; i += 3) {
    const a = binary.charCodeAt(i), b = binary.charCodeAt(i + 1), c = binary.charCodeAt(i + 2);
    if (a > 255 || b > 255 || c > 255) throw new Error('btoa: character out of range');
    const n = (a << 16) | ((b || 0) << 8) | (c || 0);
    out += B64[n >> 18] + B64[(n >> 12) & 63] + (i + 1 < binary.length ? B64[(n >> 6) & 63] : '=') + (i + 2 < binary.length ? B64[n & 63] : '=');
  }
  return out;
}

function atobLatin1(text: string): string {
  const clean = text.replace(/[\t\n\f\r ]/g, '').replace(/={1,2}$/, '');
  if (!/^[A-Za-z0-9+/]*$/.test(clean) || clean.length % 4 === 1) throw new Error('atob: not Base64');
  const codes: number[] = [];
  let bits = 0, value = 0;
  for (let i = 0; i < clean.length; i++) {
    value = (value << 6) | B64.indexOf(clean[i]);
    bits += 6;
    if (bits >= 8) { bits -= 8; codes.push((value >> bits) & 255); }
  }
  let out = '';
  for (let i = 0; i < codes.length; i += CHUNK) out += String.fromCharCode.apply(null, codes.slice(i, i + CHUNK));
  return out;
}

/** Installs the missing pieces on `target` (the global object by default). */
export function installPolyfills(target: Global = globalThis as unknown as Global): void {
  target.TextEncoder ??= Utf8Encoder;
  target.TextDecoder ??= Utf8Decoder;
  target.btoa ??= btoaLatin1;
  target.atob ??= atobLatin1;
  // Documents are plain JSON data, so a JSON round trip is a faithful clone of them.
  target.structuredClone ??= (value: unknown) => (value === undefined ? undefined : JSON.parse(JSON.stringify(value)));
}
