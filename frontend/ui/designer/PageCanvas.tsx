// The canvas: the open report's page on a desk at its paper size times the zoom, its bands outlined on the
// paper and named in a ruler beside the desk, each element drawn as it prints in a layer of its own with a hit
// box over it. Pointer gestures, drops and double-clicks edit the report through document commands.

import type { RefObject } from 'preact';
import { useSignalEffect } from '@preact/signals';
import { useEffect, useMemo, useRef } from 'preact/hooks';
import { documentRevision, documentStore } from '../../bridge/session';
import { opsToHtml, previewSources } from '../../preview';
import { acceptsDrag, dropElement, dropSource } from '../editor/addElement';
import { cursor, select, selection, viewportCenter } from '../editor/editorStore';
import { translate } from '../i18n/translate';
import { bandAt } from '../canvas/pageHits';
import { isTypingTarget } from '../canvas/shortcuts';
import { canvasMenu, CanvasContextMenu } from './CanvasContextMenu';
import { CanvasDrawing } from './CanvasDrawing';
import { inlineEditId } from './canvasLive';
import { CanvasOverlay } from './CanvasOverlay';
import {
  cancelCanvasGesture, canvasPointerDown, canvasPointerLeave, canvasPointerMove, canvasPointerUp, pagePoint,
} from './canvasPointer';
import { CanvasTextEditor } from './CanvasTextEditor';
import { canvasZoom, previewRowIndex, scrollKeepingPoint, wheelZoom } from './designerView';
import { qrEncoderArrived } from './designBarcode';
import { designPage, type DesignPage } from './designView';
import { BandRuler, followDeskScroll } from './BandRuler';

// Hit boxes of lines and other thin elements are at least this high or wide, in document pixels.
const MIN_HIT = 6;
const INSPECTOR_TEXT = '[data-testid="inspector-prop-text"] :is(textarea, input)';

/** The hit box of an element within its band: its rectangle, thin sides widened about their middle. */
function hitStyle(e: { x: number; y: number; w: number; h: number }) {
  const w = Math.max(e.w, MIN_HIT), h = Math.max(e.h, MIN_HIT);
  return { left: `${e.x - (w - e.w) / 2}px`, top: `${e.y - (h - e.h) / 2}px`, width: `${w}px`, height: `${h}px` };
}

function drawingsOf(page: DesignPage) {
  const resolveSource = previewSources({ generated: page.assets, document: documentStore.doc?.assets ?? [] });
  return page.drawings.map(drawing => {
    const boxes = drawing.ops.map(op => opsToHtml(op, resolveSource));
    return { id: drawing.element.id, boxes, signature: JSON.stringify(boxes) };
  });
}

// Working on the page ends typing in a panel field, so the keys reach the canvas again.
function leaveTyping() {
  const focused = document.activeElement as HTMLElement | null;
  if (focused && isTypingTarget(focused)) focused.blur();
}

/** Keeps the editor store's viewport centre on the middle of the visible desk, in page pixels. */
function useViewportCentre(deskRef: RefObject<HTMLDivElement | null>, zoom: number, hasPage: boolean) {
  useEffect(() => {
    const desk = deskRef.current;
    if (!desk || !hasPage) return;
    let frame = 0;
    const measure = () => {
      frame = 0;
      const sheet = desk.querySelector<HTMLElement>('.sheet');
      if (!sheet) return;
      const view = desk.getBoundingClientRect();
      viewportCenter.value = pagePoint(sheet, { x: view.left + view.width / 2, y: view.top + view.height / 2 });
    };
    const later = () => { if (frame === 0) frame = requestAnimationFrame(measure); };
    later();
    desk.addEventListener('scroll', later, { passive: true });
    window.addEventListener('resize', later);
    return () => {
      cancelAnimationFrame(frame);
      desk.removeEventListener('scroll', later);
      window.removeEventListener('resize', later);
    };
  }, [deskRef, zoom, hasPage]);
}

/** Scrolls the primary selected element into view when it is chosen elsewhere, in the tree or the layers. */
function useSelectionInView(deskRef: RefObject<HTMLDivElement | null>) {
  useSignalEffect(() => {
    const id = selection.value.at(-1);
    const desk = deskRef.current;
    // A choice made with the pointer on the page is in view already; scrolling then would move it away.
    if (!id || !desk || cursor.peek() !== undefined) return;
    requestAnimationFrame(() => {
      desk.querySelector<HTMLElement>(`.canvas-hit[data-element-id="${CSS.escape(id)}"]`)
        ?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    });
  });
}

export function PageCanvas({ deskRef }: { deskRef: RefObject<HTMLDivElement | null> }) {
  void documentRevision.value;
  const doc = documentStore.doc;
  const rowIndex = previewRowIndex.value;
  // A QR code is drawn as a box until its encoder is fetched; the page is drawn again once it is in.
  const qrArrived = qrEncoderArrived.value;
  const page = useMemo(() => (doc ? designPage(doc, rowIndex) : undefined), [doc, rowIndex, qrArrived]);
  const drawings = useMemo(() => (page ? drawingsOf(page) : []), [page]);
  const zoom = canvasZoom.value;
  useViewportCentre(deskRef, zoom, page !== undefined);
  useSelectionInView(deskRef);
  const rulerTrack = useRef<HTMLDivElement>(null);
  const followScroll = (event: Event) => followDeskScroll(event.currentTarget as HTMLElement, rulerTrack.current);
  // A gesture never outlives the report it started on.
  useEffect(() => () => void cancelCanvasGesture(), [doc === undefined]);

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

  const onDragOver = (event: DragEvent) => {
    if (!event.dataTransfer || !acceptsDrag([...event.dataTransfer.types])) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  };
  const onDrop = (event: DragEvent) => {
    const source = event.dataTransfer && dropSource(event.dataTransfer);
    if (!source || !doc) return;
    event.preventDefault();
    const target = bandAt(doc, pagePoint(event.currentTarget as HTMLElement, { x: event.clientX, y: event.clientY }));
    if (target) dropElement(source, target.bandId, target.local);
  };
  const onContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    const id = document.elementFromPoint(event.clientX, event.clientY)?.closest<HTMLElement>('.canvas-hit')?.dataset.elementId;
    const band = id ? doc?.bands.find(b => b.elements.some(e => e.id === id)) : undefined;
    if (id && band && !selection.value.includes(id)) select([id], band.id);
    canvasMenu.value = { x: event.clientX, y: event.clientY, onElement: band !== undefined };
  };
  const onDoubleClick = (event: MouseEvent) => {
    // The press before it captured the pointer, so the event names the page: look under the pointer instead.
    const under = document.elementFromPoint(event.clientX, event.clientY);
    const id = under?.closest<HTMLElement>('.canvas-hit')?.dataset.elementId;
    const found = id && doc?.bands.flatMap(b => b.elements.map(e => ({ e, bandId: b.id }))).find(x => x.e.id === id);
    if (!found || found.e.kind !== 'text') return;
    select([found.e.id], found.bandId);
    if (!found.e.locked) inlineEditId.value = found.e.id;
    // A locked text is edited in the inspector's text field instead.
    else requestAnimationFrame(() => document.querySelector<HTMLElement>(INSPECTOR_TEXT)?.focus());
  };

  return (
    <div class="canvas-area">
      {/* The ruler's strip is there before the report, so the desk the report's zoom is fitted to keeps its width. */}
      {page ? <BandRuler bands={page.bands} zoom={zoom} track={rulerTrack} /> : <div class="band-ruler" aria-hidden="true" />}
      <section class="desk" ref={deskRef} aria-label={translate('aria.canvas')} tabIndex={0} data-testid="canvas" onWheel={onWheel}
        onScroll={followScroll}>
      {!page ? <p class="desk-loading">{translate('canvas.loading')}</p> : (
        <div class="sheet-frame">
          <div class="sheet" data-testid="sheet" style={{ width: `${page.width * zoom}px`, height: `${page.height * zoom}px` }}
            onPointerDown={event => { leaveTyping(); canvasPointerDown(event, event.currentTarget); }}
            onPointerMove={event => canvasPointerMove(event, event.currentTarget)}
            onPointerUp={canvasPointerUp} onPointerCancel={() => void cancelCanvasGesture()}
            onLostPointerCapture={() => void cancelCanvasGesture()} onPointerLeave={canvasPointerLeave}
            onDragOver={onDragOver} onDrop={onDrop} onDblClick={onDoubleClick} onContextMenu={onContextMenu}>
            <div class="sheet-scale" style={{ transform: `scale(${zoom})` }}>
              <div class="sheet-page" style={{ width: `${page.width}px`, height: `${page.height}px` }}>
                {drawings.map(d => (
                  <CanvasDrawing key={d.id} elementId={d.id} boxes={d.boxes} signature={d.signature}
                    placeholderText={translate('canvas.imagePlaceholder')} />
                ))}
              </div>
              <div class="sheet-content" style={{ left: `${page.left}px`, width: `${page.contentWidth}px` }}>
                {page.bands.map(({ band, top, printWhenOff }) => (
                  <div key={band.id} class={band.visible ? 'band' : 'band is-hidden'} data-band-id={band.id} data-band-type={band.type}
                    style={{ top: `${top}px`, height: `${band.height}px` }}>
                    {printWhenOff && <span class="band-marker" data-testid="print-when-off">{translate('band.printWhenOff')}</span>}
                    {band.elements.filter(e => e.visible).map(e => (
                      <div key={e.id} class={e.locked ? 'canvas-hit is-locked' : 'canvas-hit'} data-element-id={e.id}
                        data-rect={`${e.x},${e.y},${e.w},${e.h}`} style={hitStyle(e)} />
                    ))}
                  </div>
                ))}
              </div>
            </div>
            {page.bands.map(({ band, top }) => (
              <div key={band.id} class="band-grip" data-band-grip={band.id} title={translate('band.heightHint')}
                style={{ left: `${page.left * zoom}px`, width: `${page.contentWidth * zoom}px`, top: `${(top + band.height) * zoom}px` }} />
            ))}
            <CanvasOverlay page={page} zoom={zoom} />
            <CanvasTextEditor page={page} zoom={zoom} />
          </div>
        </div>
      )}
      <CanvasContextMenu />
    </section>
    </div>
  );
}
