// The PNG writer: chunk layout and checksums, pixels that come back unchanged, identical bytes for
// identical input.

import { inflateSync } from 'node:zlib';
import { describe, expect, test } from 'vitest';
import { crc32 } from './crc32';
import { encodePng } from './encodePng';

interface Chunk { type: string; data: Uint8Array; crcOk: boolean }

function readChunks(png: Uint8Array): Chunk[] {
  const view = new DataView(png.buffer, png.byteOffset);
  const chunks: Chunk[] = [];
  for (let at = 8; at < png.length;) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(...png.subarray(at + 4, at + 8));
    const data = png.subarray(at + 8, at + 8 + length);
    chunks.push({ type, data, crcOk: view.getUint32(at + 8 + length) === crc32(png, at + 4, at + 8 + length) });
    at += 12 + length;
  }
  return chunks;
}

describe('encodePng', () => {
  const pixels = Uint8Array.from({ length: 3 * 2 }, (_, i) => (i % 2 ? 255 : 0));
  const png = encodePng(3, 2, pixels);

  test('signature, then IHDR, one IDAT and an empty IEND, each with a valid CRC', () => {
    expect(Array.from(png.subarray(0, 8))).toEqual([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    const chunks = readChunks(png);
    expect(chunks.map((c) => [c.type, c.crcOk])).toEqual([['IHDR', true], ['IDAT', true], ['IEND', true]]);
    expect(Array.from(chunks[0]!.data)).toEqual([0, 0, 0, 3, 0, 0, 0, 2, 8, 0, 0, 0, 0]);
    expect(chunks[2]!.data.length).toBe(0);
  });

  test('IDAT is one zlib stream at level 6 of unfiltered scanlines', () => {
    const idat = readChunks(png)[1]!.data;
    expect([idat[0], idat[1]]).toEqual([0x78, 0x9c]); // deflate, 32 KiB window, default level
    expect(Array.from(inflateSync(idat))).toEqual([0, 0, 255, 0, 0, 255, 0, 255]);
  });

  test('the same pixels give the same bytes', () => {
    expect(encodePng(3, 2, pixels.slice())).toEqual(png);
  });

  test('crc32 of "IEND" is the well-known AE426082', () => {
    expect(crc32(new TextEncoder().encode('IEND'))).toBe(0xae426082);
  });

  test.each([[0, 1, 0], [2, 2, 3], [1.5, 2, 3]])('misuse %i × %i with %i pixels throws', (w, h, n) => {
    expect(() => encodePng(w, h, new Uint8Array(n))).toThrow(RangeError);
  });
});
