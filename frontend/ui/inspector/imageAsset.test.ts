import { describe, expect, test } from 'vitest';
import { MAX_ASSET_FILE_BYTES } from '../../model';
import { imageAsset, type ImageFile } from './imageAsset';

const file = (size: number, type = 'image/jpeg', name = 'logo.jpg'): ImageFile & { read: number } => {
  const made = { name, type, size, read: 0, bytes: async () => { made.read += 1; return new Uint8Array([1, 2, 3]); } };
  return made;
};

describe('image files as assets', () => {
  test('a file of exactly 10 MiB is taken, one byte more is refused unread with the limit in MB', async () => {
    expect((await imageAsset(file(MAX_ASSET_FILE_BYTES), async () => undefined)).ok).toBe(true);
    const tooBig = file(MAX_ASSET_FILE_BYTES + 1);
    const answer = await imageAsset(tooBig, async () => undefined);
    expect(answer).toEqual({ ok: false, message: expect.stringContaining('10 MB') });
    expect(tooBig.read).toBe(0);
  });

  test.each([
    ['a decoded JPEG', file(3), { width: 40, height: 20 }, { mime: 'image/jpeg', name: 'logo.jpg', width: 40, height: 20 }],
    ['a file without a type that does not decode', file(3, ''), undefined, { mime: 'image/png', name: 'logo.jpg' }],
  ])('%s', async (_what, input, size, want) => {
    const answer = await imageAsset(input, async () => size);
    if (!answer.ok) throw new Error(answer.message);
    expect(answer.asset).toEqual({ id: expect.stringMatching(/^a-[0-9a-z]{8}$/), data: 'AQID', ...want });
  });
});
