// What the status bar reads out: the pointer position in the report's unit, with the interface
// language's decimal sign ("12,5 × 30 mm"), and how far saving has come.

import type { SaveState } from '../../bridge/session';
import type { PageUnit } from '../../model';
import type { Language } from '../i18n/locale';
import { formatNumber, pixelsToUnit } from '../inspector/units';

export function cursorReadout(point: { x: number; y: number }, unit: PageUnit, language: Language): string {
  const shown = (px: number) => formatNumber(pixelsToUnit(px, unit), language);
  return `${shown(point.x)} × ${shown(point.y)} ${unit}`;
}

/** The save readout: whether changes are unsaved, and which message stands beside that. */
export interface SaveReadout {
  unsaved: boolean;
  message: 'saving' | 'saved' | 'failed' | 'saveHint' | 'none';
}

/**
 * Never "unsaved" beside "saved at": a saved state means the last change reached storage. Where the report
 * is saved only on request (`onRequestOnly`), a waiting change is unsaved with the hint that Ctrl+S saves it,
 * not "saving", which would never end.
 */
export function saveReadout(state: SaveState, dirty: boolean, onRequestOnly: boolean): SaveReadout {
  if (state === 'pending') return { unsaved: true, message: onRequestOnly ? 'saveHint' : 'saving' };
  if (state === 'saved') return { unsaved: false, message: 'saved' };
  if (state === 'saving') return { unsaved: dirty, message: 'saving' };
  if (state === 'error') return { unsaved: dirty, message: 'failed' };
  return { unsaved: dirty, message: 'none' };
}
