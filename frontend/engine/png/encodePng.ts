// Writes an 8-bit greyscale image as a PNG file (ISO/IEC 15948): IHDR, one IDAT holding a single zlib
// stream at level 6 with every scanline unfiltered, and IEND. The same pixels always give the same bytes.

import { zlibSync } from 'fflate';
import { crc32 } from './crc32';

const SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const CHUNK_OVERHEAD = 12; // length, type and CRC

/**
 * The PNG bytes of a `width` × `height` image, one byte per pixel (0 black, 255 white).
 * Throws only on misuse: sizes below 1 or a pixel buffer of the wrong length.
 */
export function encodePng(width: number, height: number, pixels: Uint8Array): Uint8Array {
  if (!Number.isInteger(width) || !Number.isInteger(height) || width < 1 || height < 1 || pixels.length !== width * height) {
    throw new RangeError(`encodePng: ${width} × ${height} does not match ${pixels.length} pixels`);
  }
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  header.set([8, 0, 0, 0, 0], 8); // bit depth 8, greyscale, deflate, no filtering choice, no interlace
  // A fixed hash size (mem 0) keeps small images cheap and the bytes independent of fflate's own guess.
  const idat = zlibSync(unfilteredScanlines(width, height, pixels), { level: 6, mem: 0 });
  const chunks = [['IHDR', header], ['IDAT', idat], ['IEND', new Uint8Array(0)]] as const;
  const size = SIGNATURE.length + chunks.reduce((sum, [, data]) => sum + CHUNK_OVERHEAD + data.length, 0);
  const png = new Uint8Array(size);
  png.set(SIGNATURE);
  let at = SIGNATURE.length;
  for (const [type, data] of chunks) at = writeChunk(png, at, type, data);
  return png;
}

// Each scanline is prefixed by filter type 0 (None).
function unfilteredScanlines(width: number, height: number, pixels: Uint8Array): Uint8Array {
  const raw = new Uint8Array(height * (width + 1));
  for (let y = 0; y < height; y++) raw.set(pixels.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
  return raw;
}

// The CRC covers the chunk type and data, not the length.
function writeChunk(png: Uint8Array, at: number, type: string, data: Uint8Array): number {
  const view = new DataView(png.buffer, png.byteOffset);
  view.setUint32(at, data.length);
  for (let i = 0; i < 4; i++) png[at + 4 + i] = type.charCodeAt(i);
  png.set(data, at + 8);
  view.setUint32(at + 8 + data.length, crc32(png, at + 4, at + 8 + data.length));
  return at + CHUNK_OVERHEAD + data.length;
}
