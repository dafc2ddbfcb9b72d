import { gzipSync } from 'fflate';
import { expect, test } from 'vitest';
import { crc32 } from './crc32';

// A gzip member ends with the CRC-32 of its content, written by fflate's own byte-wise code.
const referenceCrc = (bytes: Uint8Array) => {
  const gz = gzipSync(bytes);
  return new DataView(gz.buffer).getUint32(gz.length - 8, true);
};

test.each([0, 1, 7, 8, 9, 15, 16, 1000])('crc32 of %i bytes', length => {
  const bytes = Uint8Array.from({ length }, (_, i) => (i * 31 + 7) & 255);
  expect(crc32(bytes)).toBe(referenceCrc(bytes));
});

test('crc32 of "123456789" is the check value', () => {
  expect(crc32(new TextEncoder().encode('123456789'))).toBe(0xcbf43926);
});
