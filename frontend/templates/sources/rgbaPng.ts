// Writes 8-bit RGBA pictures (the application's icons) as PNG files: IHDR, one IDAT with unfiltered
// scanlines in one zlib stream at level 6, and IEND. The same pixels always give the same bytes.

import { zlibSync } from 'fflate';
import { crc32 } from '../../engine/png';

const SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

export function encodeRgbaPng(width: number, height: number, rgba: Uint8Array): Uint8Array {
  const header = new Uint8Array(13);
  new DataView(header.buffer).setUint32(0, width);
  new DataView(header.buffer).setUint32(4, height);
  header.set([8, 6, 0, 0, 0], 8); // bit depth 8, colour type 6 (RGBA)
  const stride = width * 4;
  const raw = new Uint8Array(height * (stride + 1));
  for (let y = 0; y < height; y++) raw.set(rgba.subarray(y * stride, (y + 1) * stride), y * (stride + 1) + 1);
  const chunks: [string, Uint8Array][] = [['IHDR', header], ['IDAT', zlibSync(raw, { level: 6, mem: 0 })], ['IEND', new Uint8Array(0)]];
  const parts = [Uint8Array.from(SIGNATURE), ...chunks.map(([type, data]) => chunk(type, data))];
  const png = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) { png.set(part, at); at += part.length; }
  return png;
}

// Length, type, data, and the CRC over type and data.
function chunk(type: string, data: Uint8Array): Uint8Array {
  const bytes = new Uint8Array(12 + data.length);
  const view = new DataView(bytes.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; i++) bytes[4 + i] = type.charCodeAt(i);
  bytes.set(data, 8);
  view.setUint32(8 + data.length, crc32(bytes, 4, 8 + data.length));
  return bytes;
}
