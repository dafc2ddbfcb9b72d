// The designer's preferences that the shell keeps: theme, language, the two side-panel widths and their
// collapsed flags. Applying an answer from the shell checks every member on its own, so a stray value
// never reaches the screen.

import { signal } from '@preact/signals';
import { locale, setLocale } from '../ui/i18n/locale';
import { setTheme, theme } from './theme';
import type { Prefs } from './types';

export const RAIL_LEFT_RANGE = { min: 180, max: 450 } as const;
export const RAIL_RIGHT_RANGE = { min: 256, max: 450 } as const;

export const railLeftWidth = signal(224);
export const railRightWidth = signal(256);
export const railLeftCollapsed = signal(false);
export const railRightCollapsed = signal(false);

/** A width rounded into its range; a value that is not a finite number gives the lower bound. */
export function clampWidth(value: unknown, range: { min: number; max: number }): number {
  if (typeof value !== 'number' || !Number.isFinite(value)) return range.min;
  return Math.min(range.max, Math.max(range.min, Math.round(value)));
}

/** Applies the members `prefs` holds; absent members change nothing. */
export function applyPrefs(prefs: Prefs): void {
  if (prefs.theme !== undefined) setTheme(prefs.theme);
  if (prefs.locale !== undefined) setLocale(prefs.locale);
  if (prefs.railLeftWidth !== undefined) railLeftWidth.value = clampWidth(prefs.railLeftWidth, RAIL_LEFT_RANGE);
  if (prefs.railRightWidth !== undefined) railRightWidth.value = clampWidth(prefs.railRightWidth, RAIL_RIGHT_RANGE);
  if (typeof prefs.railLeftCollapsed === 'boolean') railLeftCollapsed.value = prefs.railLeftCollapsed;
  if (typeof prefs.railRightCollapsed === 'boolean') railRightCollapsed.value = prefs.railRightCollapsed;
}

/** The current preferences, whole; reading it inside an effect subscribes to all six. */
export function currentPrefs(): Required<Prefs> {
  return {
    theme: theme.value,
    locale: locale.value,
    railLeftWidth: railLeftWidth.value,
    railRightWidth: railRightWidth.value,
    railLeftCollapsed: railLeftCollapsed.value,
    railRightCollapsed: railRightCollapsed.value,
  };
}
