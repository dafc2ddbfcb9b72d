// Standard Base64 for asset bytes, without Node's Buffer so that it runs in the page and the worker alike.
// Decoding ignores white space and reports anything else that is not Base64 as undefined.

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const CODES = new Uint8Array(256).fill(255);
for (let i = 0; i < ALPHABET.length; i++) CODES[ALPHABET.charCodeAt(i)] = i;
// Two alphabet characters at a time: 4096 pairs make the encoder's inner loop two look-ups per 3 bytes.
const PAIRS: string[] = [];
for (let i = 0; i < 4096; i++) PAIRS.push(ALPHABET[i >> 6] + ALPHABET[i & 63]);

/** The bytes as standard Base64 with padding. */
export function encodeBase64(bytes: Uint8Array): string {
  const parts: string[] = [];
  const chunk = 3 * 8192;
  for (let start = 0; start < bytes.length; start += chunk) {
    const end = Math.min(start + chunk, bytes.length);
    let out = '';
    let i = start;
    for (; i + 2 < end; i += 3) {
      const n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
      out += PAIRS[n >> 12] + PAIRS[n & 4095];
    }
    if (end - i === 1) out += PAIRS[bytes[i] << 4] + '==';
    else if (end - i === 2) {
      const n = (bytes[i] << 8) | bytes[i + 1];
      out += PAIRS[n >> 4] + ALPHABET[(n & 15) << 2] + '=';
    }
    parts.push(out);
  }
  return parts.join('');
}

/** The bytes of a Base64 text, or undefined when it is not Base64. */
export function decodeBase64(text: string): Uint8Array | undefined {
  const clean = text.replace(/[\t\n\r ]/g, '');
  const body = clean.replace(/={1,2}$/, '');
  if (clean.length % 4 === 1 || (clean.length % 4 !== 0 && body.length !== clean.length)) return undefined;
  const out = new Uint8Array(Math.floor((body.length * 3) / 4));
  let bits = 0;
  let value = 0;
  let o = 0;
  for (let i = 0; i < body.length; i++) {
    const code = CODES[body.charCodeAt(i)];
    if (code === 255 || body.charCodeAt(i) > 255) return undefined;
    value = (value << 6) | code;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out[o++] = (value >> bits) & 255;
    }
  }
  return out;
}
