// The worker's work list: parts in page order that add up to the whole render, the page count known
// from the first part, one render at a time, cancelling a running or a waiting render, and failures.

import { describe, expect, test } from 'vitest';
import { band, dataset, groupBands, testDocument, text } from '../layout/testDocument';
import { answerRenderRequest, type RenderAnswer, type RenderRequest, type WorkerMessage } from './protocol';
import { createRenderJobs } from './renderJobs';

/** A host whose clock moves 10 ms per reading and whose later work waits until the test runs it. */
function fakeHost(options: { refuse?: (message: WorkerMessage) => boolean } = {}) {
  const posted: WorkerMessage[] = [];
  const pending: (() => void)[] = [];
  let clock = 0;
  const host = {
    post(message: WorkerMessage) {
      if (options.refuse?.(message)) throw new Error('DataCloneError');
      posted.push(message);
    },
    later: (next: () => void) => void pending.push(next),
    now: () => (clock += 10),
  };
  const runAll = () => { while (pending.length > 0) pending.shift()!(); };
  return { host, posted, pending, runAll };
}

// 30 rows of 100 px on pages of 300 px: ten pages, each saying which of how many it is.
const request = (id: number, rows = 30): RenderRequest => ({
  id,
  now: '2025-01-15T10:00:00Z',
  doc: testDocument([
    band('detail', 100, { elements: [text({ text: 'Rij {n}' })] }),
    band('page-footer', 20, { elements: [text({ text: 'Pagina {PAGENUM} van {PAGECOUNT}' })] }),
  ], [dataset(Array.from({ length: rows }, (_, n) => ({ n })))], {}, 320),
});

const texts = (message: WorkerMessage) =>
  ('part' in message ? message.pages : message.ok ? message.pages.pages : []).map((page) => page.ops.map((op) => op.op === 'text' && op.text).join('|'));

describe('render jobs', () => {
  test('parts in page order add up to the whole render; the first is the first page alone and already counts all pages', () => {
    const { host, posted, runAll } = fakeHost();
    createRenderJobs(host, 25).receive(request(1));
    runAll();
    const whole = answerRenderRequest(request(1));
    const last = posted.at(-1)!;
    expect(posted.slice(0, -1).every((message) => 'part' in message && message.pageCount === 10)).toBe(true);
    expect(posted.length).toBeGreaterThan(2);
    expect(texts(posted[0])).toEqual(['Rij 0|Rij 1|Rij 2|Pagina 1 van 10']);
    expect(posted.flatMap(texts)).toEqual(texts(whole));
    expect(last).toEqual({ ...whole, pages: { schemaVersion: 1, pages: (last as typeof whole & { ok: true }).pages.pages } });
  });

  test('the last answer carries the outline of the whole report, pages of earlier parts included', () => {
    const { host, posted, runAll } = fakeHost();
    const grouped = request(1);
    const [gh, gf] = groupBands(1, 'floor(n / 10)', 20);
    grouped.doc.bands.unshift(gh);
    grouped.doc.bands.push(gf);
    createRenderJobs(host, 25).receive(grouped);
    runAll();
    const last = posted.at(-1) as RenderAnswer;
    const whole = answerRenderRequest(grouped);
    expect(last.ok && last.pages.outline?.map((entry) => [entry.text, entry.page])).toEqual([['0', 1], ['1', 4], ['2', 8]]);
    expect(last.ok && last.pages.outline).toEqual(whole.ok && whole.pages.outline);
  });

  test('renders run one at a time in arrival order', () => {
    const { host, posted, runAll } = fakeHost();
    const jobs = createRenderJobs(host);
    jobs.receive(request(1));
    jobs.receive(request(2, 3));
    expect(posted.map((message) => message.id)).toEqual([1]);
    runAll();
    const ends = posted.filter((message) => !('part' in message)).map((message) => message.id);
    expect(ends).toEqual([1, 2]);
    expect(posted.findIndex((message) => message.id === 2)).toBeGreaterThan(posted.findIndex((message) => message.id === 1 && !('part' in message)));
  });

  test('a cancelled render posts nothing more and the next one starts; a cancelled waiting render never starts', () => {
    const { host, posted, pending, runAll } = fakeHost();
    const jobs = createRenderJobs(host);
    jobs.receive(request(1));
    jobs.receive(request(2));
    jobs.receive(request(3, 3));
    expect(posted).toHaveLength(1);
    jobs.receive({ cancel: 1 });
    jobs.receive({ cancel: 2 });
    jobs.receive({ cancel: 99 });
    pending.shift()!();
    runAll();
    expect(posted.map((message) => message.id)).toEqual([1, 3]);
    expect(posted[1]).toMatchObject({ id: 3, ok: true, manifest: { pageCount: 1 } });
  });

  test.each([
    ['an unknown element kind, before any page', (r: RenderRequest) => { r.doc.bands[0].elements.push({ ...r.doc.bands[0].elements[0], kind: 'gauge' } as never); }, /^render: onbekend element-kind 'gauge'/, undefined],
    ['a document that is not one', (r: RenderRequest) => { (r.doc as { bands: unknown }).bands = 'none'; }, /./, undefined],
    ['a part that cannot be posted', () => {}, /DataCloneError/, (message: WorkerMessage) => 'part' in message],
  ])('%s ends that render with a failed answer and the next one runs', (_, spoil, error, refuse) => {
    const { host, posted, runAll } = fakeHost({ refuse });
    const jobs = createRenderJobs(host);
    const spoilt = request(1);
    spoil(spoilt);
    jobs.receive(spoilt);
    jobs.receive(request(2, 1));
    runAll();
    expect(posted.filter((message) => message.id === 1)).toEqual([{ id: 1, ok: false, error: expect.stringMatching(error) }]);
    expect(posted.at(-1)).toMatchObject({ id: 2, ok: true });
  });
});
