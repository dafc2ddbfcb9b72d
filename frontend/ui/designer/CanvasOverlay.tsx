// What the canvas draws over the page in screen pixels: outlines of the selected elements, the frame 3 px
// around a multi-selection, the eight resize handles of a single selection, guide lines, the marquee and
// the live band bottom. It alone follows a gesture frame by frame; the page below stays as it is.

import type { ReportElement } from '../../model';
import { HANDLES } from '../canvas/resizing';
import type { Rect } from '../canvas/types';
import { selection } from '../editor/editorStore';
import { canvasLive } from './canvasLive';
import type { DesignPage } from './designView';

const FRAME_GAP = 3;

const boxStyle = (r: Rect, zoom: number) =>
  ({ left: `${r.x * zoom}px`, top: `${r.y * zoom}px`, width: `${r.w * zoom}px`, height: `${r.h * zoom}px` });

/** The selection's outline rectangles on the page, with the live drag offset or resize applied. */
function selectedRects(page: DesignPage, ids: string[]): { element: ReportElement; rect: Rect }[] {
  const live = canvasLive.value;
  const found = new Map<string, { element: ReportElement; rect: Rect }>();
  for (const { band, top } of page.bands) {
    for (const element of band.elements) {
      if (!ids.includes(element.id)) continue;
      let rect = { x: page.left + element.x, y: top + element.y, w: element.w, h: element.h };
      if (live?.resize?.elementId === element.id) rect = { ...live.resize.rect, x: page.left + live.resize.rect.x, y: top + live.resize.rect.y };
      if (live?.drag?.ids.includes(element.id) && !element.locked) rect = { ...rect, x: rect.x + live.drag.dx, y: rect.y + live.drag.dy };
      found.set(element.id, { element, rect });
    }
  }
  return ids.flatMap(id => found.get(id) ?? []);
}

function boundingBox(rects: Rect[]): Rect {
  const left = Math.min(...rects.map(r => r.x)), top = Math.min(...rects.map(r => r.y));
  const right = Math.max(...rects.map(r => r.x + r.w)), bottom = Math.max(...rects.map(r => r.y + r.h));
  return { x: left - FRAME_GAP, y: top - FRAME_GAP, w: right - left + 2 * FRAME_GAP, h: bottom - top + 2 * FRAME_GAP };
}

function Guides({ page, zoom }: { page: DesignPage; zoom: number }) {
  const guides = canvasLive.value?.guides;
  const band = guides && page.bands.find(b => b.band.id === guides.bandId);
  if (!guides || !band) return null;
  return (
    <>
      {guides.lines.map((guide, i) => {
        const rect: Rect = guide.axis === 'x'
          ? { x: page.left + guide.value, y: band.top, w: 0, h: band.band.height }
          : { x: page.left, y: band.top + guide.value, w: page.contentWidth, h: 0 };
        return <div key={i} class={`canvas-guide is-${guide.axis}`} data-testid="snap-guide" data-axis={guide.axis} style={boxStyle(rect, zoom)} />;
      })}
    </>
  );
}

export function CanvasOverlay({ page, zoom }: { page: DesignPage; zoom: number }) {
  const live = canvasLive.value;
  const selected = selectedRects(page, selection.value);
  const single = selected.length === 1 && !selected[0].element.locked && !live?.drag ? selected[0] : undefined;
  const liveBand = live?.bandHeight && page.bands.find(b => b.band.id === live.bandHeight!.bandId);
  return (
    <div class="canvas-overlay">
      {selected.map(({ element, rect }, i) => (
        <div key={element.id} data-selected={element.id}
          class={`canvas-selected${i === selected.length - 1 ? ' is-primary' : ''}${element.locked ? ' is-locked' : ''}`}
          style={boxStyle(rect, zoom)} />
      ))}
      {selected.length >= 2 && <div class="canvas-frame" data-testid="selection-frame" style={boxStyle(boundingBox(selected.map(s => s.rect)), zoom)} />}
      {single && HANDLES.map(handle => (
        <div key={handle} class={`canvas-handle is-${handle}`} data-handle={handle} data-element-handle={single.element.id}
          style={{ left: `${(single.rect.x + (handle.includes('e') ? single.rect.w : handle.includes('w') ? 0 : single.rect.w / 2)) * zoom}px`,
            top: `${(single.rect.y + (handle.includes('s') ? single.rect.h : handle.includes('n') ? 0 : single.rect.h / 2)) * zoom}px` }} />
      ))}
      <Guides page={page} zoom={zoom} />
      {live?.marquee && <div class="canvas-marquee" data-testid="marquee" style={boxStyle(live.marquee, zoom)} />}
      {liveBand && <div class="canvas-band-live" style={boxStyle({ x: page.left, y: liveBand.top + live!.bandHeight!.height, w: page.contentWidth, h: 0 }, zoom)} />}
    </div>
  );
}
