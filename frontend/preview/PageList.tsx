// The rendered pages on a grey desk, as the preview dialog and the viewer show them: one sheet of the
// page's size at the zoom for every page of the render, but only the sheets in or near view draw their
// page, so a long report costs no more to show than its first few pages. Sheets of pages that have not
// arrived yet keep their place as blank paper.

import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { pagesInView } from './pagesInView';
import { RenderedPageView } from './RenderedPageView';
import type { RenderedPage, ResolveSource } from './types';

export interface PageListProps {
  pages: readonly RenderedPage[];
  /** Sheets to show; more than `pages` while a render's pages still arrive. */
  pageCount: number;
  zoom: number;
  resolveSource: ResolveSource;
  placeholderText: string;
  label: string;
  testId?: string;
  /** Hears the 1-based number of the page under the middle of the view whenever it changes. */
  onCurrentPage?(page: number): void;
}

type Range = { first: number; last: number } | null;

// Before the desk has been measured: the first two pages, which is what a window shows at the start.
const FIRST_VIEW: Range = { first: 0, last: 1 };

export function PageList({ pages, pageCount, zoom, resolveSource, placeholderText, label, testId, onCurrentPage }: PageListProps) {
  const desk = useRef<HTMLDivElement>(null);
  const [range, setRange] = useState<Range>(FIRST_VIEW);
  const frame = useRef(0);

  const measure = useCallback(() => {
    const element = desk.current;
    if (!element) return;
    const sheets = element.children as HTMLCollectionOf<HTMLElement>;
    // One view's height above and below: scrolling by a page finds it drawn already.
    const places = { count: sheets.length, topOf: (i: number) => sheets[i].offsetTop, heightOf: (i: number) => sheets[i].offsetHeight };
    const next = pagesInView(places, element.scrollTop, element.clientHeight, element.clientHeight);
    setRange((shown) => (shown?.first === next?.first && shown?.last === next?.last ? shown : next));
    // The gap between two sheets belongs to the one above it.
    const middle = pagesInView(places, element.scrollTop + element.clientHeight / 2, 0, 8);
    if (middle) onCurrentPage?.(middle.first + 1);
  }, [onCurrentPage]);

  useLayoutEffect(measure, [measure, pageCount, pages.length, zoom]);
  useEffect(() => {
    const element = desk.current;
    if (!element || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => measure());
    observer.observe(element);
    return () => {
      observer.disconnect();
      cancelAnimationFrame(frame.current);
    };
  }, [measure]);

  // At most one measurement a frame, however fast the scroll events come.
  const onScroll = () => {
    cancelAnimationFrame(frame.current);
    frame.current = requestAnimationFrame(measure);
  };

  const paper = pages[0];
  const sheets = paper ? Math.max(pageCount, pages.length) : 0;
  return (
    <div ref={desk} class="preview-desk" data-testid={testId} tabIndex={0} role="region" aria-label={label} onScroll={onScroll}>
      {Array.from({ length: sheets }, (_, i) => {
        const page = pages[i];
        const size = page ?? paper;
        const drawn = page && range !== null && i >= range.first && i <= range.last;
        return (
          <div key={i} class="preview-sheet" data-page={i + 1} style={{ width: `${size.width * zoom}px`, height: `${size.height * zoom}px` }}>
            {drawn && (
              <div style={{ transform: `scale(${zoom})`, transformOrigin: '0 0' }}>
                <RenderedPageView page={page} resolveSource={resolveSource} placeholderText={placeholderText} class="preview-page" />
              </div>
            )}
          </div>
        );
      })}
    </div>
  );
}
