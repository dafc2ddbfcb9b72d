import { expect, test } from 'vitest';
import { CANCELLED, type RenderClient } from '../../engine/worker/client';
import { newDocument } from '../../model';
import { renderThumb } from './thumbs';

const doc = newDocument('Lang rapport', '2026-01-01T00:00:00.000Z');
const page = (width: number) => ({ width, height: 20, ops: [] });

test('a thumbnail stops the render once the first part has come, keeping its page and the report\'s page count', async () => {
  let stoppedEarly = false;
  const render: RenderClient['render'] = async (_doc, _params, _now, watch = {}) => {
    watch.onProgress?.({ pageCount: 0, pages: [], assets: [] });
    expect(watch.signal?.aborted).toBe(false);
    watch.onProgress?.({ pageCount: 40, pages: [page(10), page(11)], assets: [] });
    stoppedEarly = watch.signal?.aborted ?? false;
    return { id: 1, ok: false, error: CANCELLED };
  };
  const thumb = await renderThumb(doc, 3, render);
  expect([stoppedEarly, thumb.docVersion, thumb.pageCount, thumb.page !== 'error' && thumb.page.width]).toEqual([true, 3, 40, 10]);
});

test('a render that answers at once still gives its first page; one that fails gives the error preview', async () => {
  let chartTexts: unknown;
  const whole: RenderClient['render'] = async (_doc, _params, _now, _watch, texts) => {
    chartTexts = texts;
    return { id: 1, ok: true, manifest: {} as never, assets: [], pages: { schemaVersion: 1, pages: [page(12), page(12)] } };
  };
  expect(await renderThumb(doc, 1, whole)).toMatchObject({ pageCount: 2, page: { width: 12 } });
  // Charts in the card write their own words in the interface's language, not in English.
  expect(chartTexts).toEqual({ noData: 'Geen gegevens', other: 'Overig' });
  const failing: RenderClient['render'] = async () => ({ id: 1, ok: false, error: 'kapot' });
  expect(await renderThumb(doc, 1, failing)).toMatchObject({ page: 'error', pageCount: 'error' });
});
