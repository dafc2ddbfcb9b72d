// The side panels' widths and collapsed flags, remembered for the browser tab. The values themselves are
// the preference signals the shell also keeps, so a change travels both ways; storage that cannot be used
// only costs the memory across reloads.

import { effect } from '@preact/signals';
import {
  clampWidth, RAIL_LEFT_RANGE, RAIL_RIGHT_RANGE, railLeftCollapsed, railLeftWidth, railRightCollapsed, railRightWidth,
} from '../../bridge/prefs';

export const RAIL_DEFAULTS = { left: 224, right: 256 } as const;

const KEYS = {
  leftWidth: 'cvn-rail-left-width',
  rightWidth: 'cvn-rail-right-width',
  leftCollapsed: 'cvn-rail-left-collapsed',
  rightCollapsed: 'cvn-rail-right-collapsed',
} as const;

type TabStorage = Pick<Storage, 'getItem' | 'setItem'>;

const tabStorage = (): TabStorage | undefined => {
  try {
    return globalThis.sessionStorage;
  } catch {
    return undefined;
  }
};

/** Takes the tab's remembered panel values; a width that is missing or not a number gives the default. */
export function restoreRails(storage: TabStorage | undefined = tabStorage()): void {
  const read = (key: string) => {
    try {
      return storage?.getItem(key) ?? null;
    } catch {
      return null;
    }
  };
  const width = (key: string, fallback: number, range: { min: number; max: number }) => {
    const stored = Number(read(key) ?? NaN);
    return Number.isFinite(stored) ? clampWidth(stored, range) : fallback;
  };
  railLeftWidth.value = width(KEYS.leftWidth, RAIL_DEFAULTS.left, RAIL_LEFT_RANGE);
  railRightWidth.value = width(KEYS.rightWidth, RAIL_DEFAULTS.right, RAIL_RIGHT_RANGE);
  railLeftCollapsed.value = read(KEYS.leftCollapsed) === 'true';
  railRightCollapsed.value = read(KEYS.rightCollapsed) === 'true';
}

/** Writes the four values to the tab's storage whenever one changes; the answer stops it. */
export function rememberRails(storage: TabStorage | undefined = tabStorage()): () => void {
  return effect(() => {
    const values: Array<[string, string]> = [
      [KEYS.leftWidth, String(railLeftWidth.value)],
      [KEYS.rightWidth, String(railRightWidth.value)],
      [KEYS.leftCollapsed, String(railLeftCollapsed.value)],
      [KEYS.rightCollapsed, String(railRightCollapsed.value)],
    ];
    try {
      for (const [key, value] of values) storage?.setItem(key, value);
    } catch {
      // Full or switched off: the panels still work for this page.
    }
  });
}
