// The pointer position as the status bar shows it: in the report's unit, with the interface
// language's decimal sign ("12,5 × 30 mm").

import type { PageUnit } from '../../model';
import type { Language } from '../i18n/locale';
import { formatNumber, pixelsToUnit } from '../inspector/units';

export function cursorReadout(point: { x: number; y: number }, unit: PageUnit, language: Language): string {
  const shown = (px: number) => formatNumber(pixelsToUnit(px, unit), language);
  return `${shown(point.x)} × ${shown(point.y)} ${unit}`;
}
