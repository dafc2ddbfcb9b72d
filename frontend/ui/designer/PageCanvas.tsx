// The canvas: the open report's page on a desk, at its paper size times the zoom, its bands outlined on the
// paper and named in a gutter beside it, its elements drawn as they print. Nothing here edits the document.

import type { RefObject } from 'preact';
import { useMemo } from 'preact/hooks';
import { documentRevision, documentStore } from '../../bridge/session';
import { previewSources } from '../../preview';
import { RenderedPageView } from '../../preview/RenderedPageView';
import { translate } from '../i18n/translate';
import { canvasZoom, previewRowIndex, scrollKeepingPoint, wheelZoom } from './designerView';
import { designPage } from './designView';
import { bandTitle } from '../editor/names';

/** The width of the band names' column left of the page, in screen pixels. */
export const GUTTER_WIDTH = 132;

export function PageCanvas({ deskRef }: { deskRef: RefObject<HTMLDivElement | null> }) {
  void documentRevision.value;
  const doc = documentStore.doc;
  const rowIndex = previewRowIndex.value;
  const page = useMemo(() => (doc ? designPage(doc, rowIndex) : undefined), [doc, rowIndex]);
  const resolveSource = useMemo(
    () => previewSources({ generated: page?.assets ?? [], document: doc?.assets ?? [] }),
    [page, doc],
  );
  const zoom = canvasZoom.value;

  // Ctrl+wheel zooms about the pointer; the scroll follows once the page has its new size.
  const onWheel = (event: WheelEvent) => {
    const desk = deskRef.current;
    if (!(event.ctrlKey || event.metaKey) || !desk) return;
    event.preventDefault();
    const before = canvasZoom.value;
    const after = wheelZoom(before, event.deltaY, event.deltaMode);
    if (after === before) return;
    const rect = desk.getBoundingClientRect();
    const left = scrollKeepingPoint(desk.scrollLeft, event.clientX - rect.left, before, after);
    const top = scrollKeepingPoint(desk.scrollTop, event.clientY - rect.top, before, after);
    canvasZoom.value = after;
    requestAnimationFrame(() => desk.scrollTo(left, top));
  };

  return (
    <section class="desk" ref={deskRef} aria-label={translate('aria.canvas')} tabIndex={0} data-testid="canvas"
      onWheel={onWheel}>
      {!page ? <p class="desk-loading">{translate('canvas.loading')}</p> : (
        <div class="sheet-frame">
          <div class="band-gutter" aria-hidden="true">
            {page.bands.map(({ band, top }) => (
              <div key={band.id} class={band.visible ? 'band-name' : 'band-name is-hidden'}
                style={{ top: `${top * zoom}px`, height: `${band.height * zoom}px` }}>
                <span title={bandTitle(band)}>{bandTitle(band)}</span>
              </div>
            ))}
          </div>
          <div class="sheet" style={{ width: `${page.width * zoom}px`, height: `${page.height * zoom}px` }}>
            <div class="sheet-scale" style={{ transform: `scale(${zoom})` }}>
              <RenderedPageView page={page} resolveSource={resolveSource}
                placeholderText={translate('canvas.imagePlaceholder')} class="sheet-page" />
              <div class="sheet-content" style={{ left: `${page.left}px`, width: `${page.contentWidth}px` }} aria-hidden="true">
                {page.bands.map(({ band, top }) => (
                  <div key={band.id} class={band.visible ? 'band' : 'band is-hidden'} data-band-type={band.type}
                    style={{ top: `${top}px`, height: `${band.height}px` }} />
                ))}
              </div>
            </div>
          </div>
        </div>
      )}
    </section>
  );
}
