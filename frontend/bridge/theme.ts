// The colour theme store: "light", "dark" or "system", remembered under "cvn-theme". Applying it resolves
// "system" through the browser's colour-scheme preference and keeps the page root and its theme-colour
// meta element in step. Importing the module touches neither storage nor the page.

import { signal } from '@preact/signals';
import { isTheme } from './shapes';
import type { Theme } from './types';

const STORAGE_KEY = 'cvn-theme';
const SURFACE_COLOURS = { dark: '#14171b', light: '#fbfbfc' } as const;
const DARK_QUERY = '(prefers-color-scheme: dark)';

export const theme = signal<Theme>('system');

/** The remembered theme, or "system". */
export function initialTheme(stored = readStoredTheme()): Theme {
  return isTheme(stored) ? stored : 'system';
}

/** Called once when the application starts; a "system" theme then follows the browser's preference. */
export function startTheme(): void {
  theme.value = initialTheme();
  applyTheme(theme.value);
  globalThis.matchMedia?.(DARK_QUERY).addEventListener?.('change', () => applyTheme(theme.value));
}

/** Switches the theme; anything but the three themes changes nothing. */
export function setTheme(value: string): void {
  if (!isTheme(value)) return;
  theme.value = value;
  try {
    globalThis.localStorage?.setItem(STORAGE_KEY, value);
  } catch {
    // Storage may be switched off; the choice then lasts for this page only.
  }
  applyTheme(value);
}

export function resolveTheme(value: Theme, prefersDark: boolean): 'light' | 'dark' {
  return value === 'system' ? (prefersDark ? 'dark' : 'light') : value;
}

function applyTheme(value: Theme): void {
  if (typeof document === 'undefined') return;
  const resolved = resolveTheme(value, globalThis.matchMedia?.(DARK_QUERY).matches ?? false);
  document.documentElement.dataset.theme = resolved;
  document.querySelector('meta[name="theme-color"]')?.setAttribute('content', SURFACE_COLOURS[resolved]);
}

function readStoredTheme(): string | null {
  try {
    return globalThis.localStorage?.getItem(STORAGE_KEY) ?? null;
  } catch {
    return null;
  }
}
