import { expect, test } from 'vitest';
import { decodeBase64, encodeBase64 } from './base64';

test.each([0, 1, 2, 3, 4, 5, 30000, 24577])('%i bytes round-trip and match Node', length => {
  const bytes = Uint8Array.from({ length }, (_, i) => (i * 7919) & 255);
  const text = encodeBase64(bytes);
  expect(text).toBe(Buffer.from(bytes).toString('base64'));
  expect(decodeBase64(text)).toEqual(bytes);
});

test.each(['a', 'ab$d', 'abc=d', 'ab==='])('%j is not Base64', text => expect(decodeBase64(text)).toBeUndefined());

test('white space is ignored and missing padding accepted', () => {
  expect(decodeBase64('aGVs\nbG8')).toEqual(new TextEncoder().encode('hello'));
});
