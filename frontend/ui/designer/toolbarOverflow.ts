// Keeps the toolbar on one line at any window width and in any language: when its controls do not fit,
// the groups give way in a fixed order into the overflow menu, and come back once the free room holds them.
// Widths are measured while a group is on the bar; a language switch brings every group back to be measured anew.

import type { RefObject } from 'preact';
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';

// The bar's gap between two controls, in pixels: a group coming back needs its width plus this.
const GAP = 4;

/**
 * The number of groups that have given way, for a bar whose slots carry `data-give-way` indexes. A new
 * `language` brings every group back to be measured again, as groups in the menu keep the widths they had.
 */
export function useGiveWayCount(bar: RefObject<HTMLElement | null>, total: number, language: string): number {
  const [given, setGiven] = useState(0);
  const widths = useRef<number[]>([]);
  // The bar's width when a group last gave way: until it changes, none comes back, so that a measure a
  // pixel off can never swing a group to and fro without end.
  const gaveWayAt = useRef<number | undefined>(undefined);

  const settle = () => {
    const element = bar.current;
    if (!element) return;
    for (const slot of element.querySelectorAll<HTMLElement>('[data-give-way]')) {
      widths.current[Number(slot.dataset.giveWay)] = slot.offsetWidth;
    }
    const width = element.clientWidth;
    setGiven(current => {
      const next = nextGivenCount(current, total, {
        overflowing: isOverflowing(element),
        room: freeRoom(element),
        comingBack: gaveWayAt.current === width ? undefined : widths.current[current - 1],
      });
      if (next > current) gaveWayAt.current = width;
      return next;
    });
  };

  useLayoutEffect(() => {
    gaveWayAt.current = undefined;
    setGiven(0);
  }, [language]);
  // After every render (a language, a report name), and whenever the bar itself changes size.
  useLayoutEffect(settle);
  useEffect(() => {
    const element = bar.current;
    if (!element) return undefined;
    const observer = new ResizeObserver(() => settle());
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return given;
}

/** One step towards a fitting bar: one more group gives way, one comes back, or nothing changes. */
export function nextGivenCount(given: number, total: number, bar: { overflowing: boolean; room: number; comingBack?: number }): number {
  if (bar.overflowing) return Math.min(total, given + 1);
  if (given > 0 && bar.comingBack !== undefined && bar.room >= bar.comingBack + GAP) return given - 1;
  return given;
}

// The room a group could take: the spacer's width plus what the shortening parts (the report's name) can
// still give before they reach their least width.
function freeRoom(bar: HTMLElement): number {
  let room = bar.querySelector<HTMLElement>(':scope > .toolbar-spacer')?.offsetWidth ?? 0;
  for (const part of bar.querySelectorAll<HTMLElement>('[data-shortens]')) {
    room += Math.max(0, part.offsetWidth - (parseFloat(getComputedStyle(part).minWidth) || 0));
  }
  return room;
}

// The bar's controls never shrink, so the last one passes the bar's inner edge exactly when they do not fit.
function isOverflowing(bar: HTMLElement): boolean {
  const last = bar.lastElementChild;
  if (!last) return false;
  const inner = bar.getBoundingClientRect().right - (parseFloat(getComputedStyle(bar).paddingRight) || 0);
  return last.getBoundingClientRect().right > inner + 0.5;
}
