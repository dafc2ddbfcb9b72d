import { expect, test } from 'vitest';
import { createPreviewQueue } from './previewQueue';

test('works entries one at a time in order, skips keys already queued and goes on after a failure', async () => {
  const log: string[] = [];
  let running = 0;
  let most = 0;
  const queue = createPreviewQueue(async key => {
    running += 1;
    most = Math.max(most, running);
    await new Promise(resolve => setTimeout(resolve, 1));
    log.push(key);
    running -= 1;
    if (key === 'b') throw new Error('render failed');
  });
  for (const key of ['a', 'b', 'a', 'c', 'b']) queue.add(key);
  await queue.idle();
  expect([log, most]).toEqual([['a', 'b', 'c'], 1]);

  // A key may come again once its preview is done.
  queue.add('a');
  await queue.idle();
  expect(log).toEqual(['a', 'b', 'c', 'a']);
});
