// A report opens at 100 % when its page fits the visible canvas, else at the zoom that fits the page's
// width, so that it never starts under the side panel. A freshly opened report is one with no history.

import type { RefObject } from 'preact';
import { effect } from '@preact/signals';
import { useEffect, useRef } from 'preact/hooks';
import { documentRevision, documentStore } from '../../bridge/session';
import { pageSizePx, type ReportDocument } from '../../model';
import { canvasZoom, fitWidthZoom } from './designerView';

/** Fit width by the rule: the page's width into the desk's width less twice its padding and the slack. */
export function fitDeskWidth(desk: HTMLElement, doc: ReportDocument): number {
  const padding = parseFloat(getComputedStyle(desk).paddingLeft) || 0;
  return fitWidthZoom(desk.clientWidth, padding, pageSizePx(doc.page).width);
}

export function useFitOnOpen(desk: RefObject<HTMLElement | null>): void {
  const fitted = useRef<ReportDocument | undefined>(undefined);
  // A plain effect runs as the report opens, before the designer re-renders; a signal effect of the
  // component would wait for the next frame, after the report had been drawn at the old zoom.
  useEffect(() => effect(() => {
    void documentRevision.value;
    const doc = documentStore.doc;
    if (!doc || doc === fitted.current || documentStore.canUndo || documentStore.canRedo) return;
    fitted.current = doc;
    const fit = () => {
      if (desk.current && documentStore.doc === doc) canvasZoom.value = Math.min(1, fitDeskWidth(desk.current, doc));
    };
    // A desk already on screen gives the zoom now, so the report is drawn once, at that zoom, instead of
    // once at the old zoom and again a frame later. The next frame fits again, once the panels around the
    // desk are laid out; an unchanged zoom costs nothing there.
    if (desk.current && desk.current.clientWidth > 0) fit();
    requestAnimationFrame(fit);
  }), []);
}
