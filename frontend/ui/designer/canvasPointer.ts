// Pointer gestures on the canvas: selecting, marquee, moving, resizing and band heights. A press takes a
// snapshot; moves are computed from it once per animation frame and shown as CSS transforms on the moving
// drawings only; release sends at most one command, Escape or a lost pointer drops back to the snapshot.

import { batch } from '@preact/signals';
import { documentStore } from '../../bridge/session';
import type { Band, ReportDocument, ReportElement } from '../../model';
import { cursorPoint, toggleSelected } from '../canvas/editorState';
import { pageGeometry, toDocumentPoint } from '../canvas/geometry';
import { bandResizing, resizing, translating, type Gesture, type TranslatingLive } from '../canvas/gestureStates';
import { createMergeKeys } from '../canvas/mergeKeys';
import { bandAt, placedElements } from '../canvas/pageHits';
import type { Handle } from '../canvas/resizing';
import { isClick, marqueeRect, marqueeSelection, MARQUEE_MIN } from '../canvas/selecting';
import type { CanvasCommand, Guide, Point, Rect } from '../canvas/types';
import { activeBandId, cursor, select, selection } from '../editor/editorStore';
import { runCommand } from './canvasCommands';
import { canvasLive, groupDrag } from './canvasLive';
import { canvasZoom } from './designerView';

type Active =
  | { kind: 'translate'; gesture: Gesture<TranslatingLive>; bandId: string; moving: string[]; nodes: HTMLElement[]; started: boolean; narrowTo?: string }
  | { kind: 'press'; narrowTo?: string }
  | { kind: 'resize'; gesture: Gesture<{ rect: Rect; guides: Guide[] }>; elementId: string; bandId: string }
  | { kind: 'band'; gesture: Gesture<{ height: number }>; bandId: string }
  | { kind: 'marquee'; from: Point; to: Point; bandId?: string; adding: boolean };

interface Pointer { x: number; y: number; alt: boolean }

const mergeKey = createMergeKeys();
const send = (command: CanvasCommand | undefined) => command !== undefined && runCommand(command);

let active: Active | undefined;
let sheet: HTMLElement | undefined;
let pointerId = -1;
let origin: Point = { x: 0, y: 0 };
let latest: Pointer | undefined;
let frame = 0;

const findElement = (doc: ReportDocument, id: string): { band: Band; element: ReportElement } | undefined => {
  for (const band of doc.bands) {
    const element = band.elements.find(e => e.id === id);
    if (element) return { band, element };
  }
  return undefined;
};

/** The page point under a client position. */
export function pagePoint(target: HTMLElement, client: Point): Point {
  const rect = target.getBoundingClientRect();
  return toDocumentPoint(client, { x: rect.left, y: rect.top }, canvasZoom.value);
}

function drawingsOf(ids: string[]): HTMLElement[] {
  return ids.flatMap(id => {
    const node = sheet?.querySelector<HTMLElement>(`[data-drawing="${CSS.escape(id)}"]`);
    return node ? [node] : [];
  });
}

function startTranslate(doc: ReportDocument, band: Band, element: ReportElement, narrowTo?: string): Active {
  if (element.locked) return { kind: 'press', narrowTo };
  const geometry = pageGeometry(doc);
  const items = selection.value.flatMap(id => {
    const found = findElement(doc, id);
    return found ? [{ element: found.element, bandHeight: found.band.height }] : [];
  });
  const snapshot = { element, band, selection: items, pageWidth: geometry.page.w, contentWidth: geometry.contentWidth };
  const gesture = translating(snapshot, mergeKey('drag', element.id));
  // Locked elements stay where they are, on screen as in the document.
  const moving = items.filter(item => !item.element.locked).map(item => item.element.id);
  return { kind: 'translate', gesture, bandId: band.id, moving, nodes: [], started: false, narrowTo };
}

/** A press on an element: select it (Shift toggles) and activate its band, then maybe drag it. */
function pressElement(doc: ReportDocument, id: string, shift: boolean): Active | undefined {
  const found = findElement(doc, id);
  if (!found) return undefined;
  const { band, element } = found;
  const current = selection.value;
  if (shift) {
    const next = toggleSelected(current, id);
    select(next, band.id);
    return next.includes(id) ? startTranslate(doc, band, element) : { kind: 'press' };
  }
  if (!current.includes(id)) {
    select([id], band.id);
    return startTranslate(doc, band, element);
  }
  // Pressing a selected element keeps the selection for a group drag; a plain click narrows it.
  select([...current.filter(s => s !== id), id], band.id);
  return startTranslate(doc, band, element, current.length > 1 ? id : undefined);
}

function pressHandle(doc: ReportDocument, id: string, handle: Handle): Active | undefined {
  const found = findElement(doc, id);
  if (!found || found.element.locked) return undefined;
  const geometry = pageGeometry(doc);
  const snapshot = { element: found.element, band: found.band, handle, pageWidth: geometry.page.w, contentWidth: geometry.contentWidth };
  return { kind: 'resize', gesture: resizing(snapshot, mergeKey('resize', id)), elementId: id, bandId: found.band.id };
}

function pressGrip(doc: ReportDocument, bandId: string): Active | undefined {
  const band = doc.bands.find(b => b.id === bandId);
  return band && { kind: 'band', gesture: bandResizing(band, mergeKey('bandheight', bandId)), bandId };
}

export function canvasPointerDown(event: PointerEvent, target: HTMLElement): void {
  const doc = documentStore.doc;
  if (event.button !== 0 || active || !doc) return;
  const from = event.target as HTMLElement;
  const handle = from.closest<HTMLElement>('[data-handle]');
  const grip = from.closest<HTMLElement>('[data-band-grip]');
  const hit = from.closest<HTMLElement>('[data-element-id]');
  const point = pagePoint(target, { x: event.clientX, y: event.clientY });
  const next = handle ? pressHandle(doc, handle.dataset.elementHandle!, handle.dataset.handle as Handle)
    : grip ? pressGrip(doc, grip.dataset.bandGrip!)
    : hit ? pressElement(doc, hit.dataset.elementId!, event.shiftKey)
    : { kind: 'marquee' as const, from: point, to: point, bandId: bandAt(doc, point)?.bandId, adding: event.shiftKey };
  if (!next) return;
  event.preventDefault();
  active = next;
  sheet = target;
  pointerId = event.pointerId;
  origin = { x: event.clientX, y: event.clientY };
  latest = undefined;
  target.setPointerCapture(event.pointerId);
}

export function canvasPointerMove(event: PointerEvent, target: HTMLElement): void {
  latest = { x: event.clientX, y: event.clientY, alt: event.altKey };
  if (frame === 0) frame = requestAnimationFrame(() => showFrame(target));
}

export function canvasPointerLeave(): void {
  if (active) return;
  cancelAnimationFrame(frame);
  frame = 0;
  cursor.value = undefined;
}

/** One frame: the cursor readout and the live state of the running gesture for the latest pointer. */
function showFrame(target: HTMLElement): void {
  frame = 0;
  if (!latest) return;
  cursor.value = cursorPoint(pagePoint(target, latest));
  if (active) follow(active, latest);
}

function follow(gesture: Active, pointer: Pointer): void {
  const zoom = canvasZoom.value;
  const delta = { x: (pointer.x - origin.x) / zoom, y: (pointer.y - origin.y) / zoom };
  const modifiers = { zoom, alt: pointer.alt };
  switch (gesture.kind) {
    case 'translate': {
      // A press that wanders less than the marquee minimum on screen is still a click.
      if (!gesture.started && Math.hypot(pointer.x - origin.x, pointer.y - origin.y) < MARQUEE_MIN) return;
      if (!gesture.started) {
        gesture.started = true;
        gesture.nodes = drawingsOf(gesture.moving);
      }
      const live = gesture.gesture.move(delta, modifiers);
      const transform = live.offset.x === 0 && live.offset.y === 0 ? '' : `translate(${live.offset.x}px, ${live.offset.y}px)`;
      for (const node of gesture.nodes) node.style.transform = transform;
      batch(() => {
        groupDrag.value = live.groupDrag;
        canvasLive.value = {
          drag: { ids: gesture.moving, dx: live.offset.x, dy: live.offset.y },
          guides: { bandId: gesture.bandId, lines: live.guides },
        };
      });
      return;
    }
    case 'resize': {
      const live = gesture.gesture.move(delta, modifiers);
      canvasLive.value = { resize: { elementId: gesture.elementId, bandId: gesture.bandId, rect: live.rect }, guides: { bandId: gesture.bandId, lines: live.guides } };
      return;
    }
    case 'band':
      canvasLive.value = { bandHeight: { bandId: gesture.bandId, height: gesture.gesture.move(delta, modifiers).height } };
      return;
    case 'marquee': {
      const rect = sheet?.getBoundingClientRect();
      gesture.to = { x: (pointer.x - (rect?.left ?? 0)) / zoom, y: (pointer.y - (rect?.top ?? 0)) / zoom };
      canvasLive.value = { marquee: marqueeRect(gesture.from, gesture.to) };
      return;
    }
    case 'press': return;
  }
}

function endGesture(): Active | undefined {
  const ended = active;
  if (frame !== 0) cancelAnimationFrame(frame);
  frame = 0;
  if (ended?.kind === 'translate') for (const node of ended.nodes) node.style.transform = '';
  if (sheet?.hasPointerCapture(pointerId)) sheet.releasePointerCapture(pointerId);
  active = undefined;
  batch(() => {
    canvasLive.value = undefined;
    groupDrag.value = undefined;
  });
  return ended;
}

export function canvasPointerUp(event: PointerEvent): void {
  if (!active || event.pointerId !== pointerId) return;
  // The release point counts even when no frame showed it yet.
  latest = { x: event.clientX, y: event.clientY, alt: event.altKey };
  follow(active, latest);
  const ended = endGesture()!;
  switch (ended.kind) {
    case 'translate':
      if (ended.started) send(ended.gesture.release());
      else if (ended.narrowTo) select([ended.narrowTo]);
      return;
    case 'press':
      if (ended.narrowTo) select([ended.narrowTo]);
      return;
    case 'resize':
    case 'band':
      send(ended.gesture.release());
      return;
    case 'marquee':
      finishMarquee(ended);
  }
}

function finishMarquee(marquee: Extract<Active, { kind: 'marquee' }>): void {
  const doc = documentStore.doc;
  const rect = marqueeRect(marquee.from, marquee.to);
  if (!doc) return;
  if (isClick(rect)) {
    // A click empties the selection; on a band it activates it, outside every band it clears the active band.
    batch(() => {
      if (!marquee.adding) selection.value = [];
      activeBandId.value = marquee.bandId;
    });
    return;
  }
  // With Shift the marquee adds to the selection.
  const caught = marqueeSelection(rect, placedElements(doc));
  select(marquee.adding ? [...selection.value.filter(id => !caught.includes(id)), ...caught] : caught);
}

/** Escape or a lost pointer: back to how it was before the gesture, nothing sent. Answers whether one ran. */
export function cancelCanvasGesture(): boolean {
  if (!active) return false;
  const ended = endGesture();
  if (ended && ended.kind !== 'press' && ended.kind !== 'marquee') ended.gesture.cancel();
  return true;
}

export const canvasGestureActive = (): boolean => active !== undefined;
