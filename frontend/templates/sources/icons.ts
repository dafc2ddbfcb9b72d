// The application's icon: a report sheet with a header band, detail lines and a footer band on a blue
// tile. One drawing serves every size; the maskable and touch variants fill the whole square and keep
// the sheet inside the central safe zone, because the platform cuts its own shape out of them.

import { encodeRgbaPng } from './rgbaPng';
import { inRoundedRect, paintRgba, type Rgba, type RgbaShader } from './raster';

export const BRAND = '#2450c8';
export const BRAND_DARK = '#1a3a94';
const TILE: Rgba = [0x24, 0x50, 0xc8, 255];
const SHEET: Rgba = [255, 255, 255, 255];
const HEADER: Rgba = [0xf5, 0xb7, 0x31, 255];
const LINE: Rgba = [0xa9, 0xbc, 0xee, 255];
const FOOTER: Rgba = [0x1a, 0x3a, 0x94, 255];

// The sheet and its bands in a 0..1 box; [x, y, w, h, radius, colour], drawn front to back.
const SHEET_PARTS: readonly [number, number, number, number, number, Rgba][] = [
  [0.16, 0.14, 0.68, 0.14, 0.03, HEADER],
  [0.16, 0.36, 0.68, 0.07, 0.035, LINE],
  [0.16, 0.49, 0.52, 0.07, 0.035, LINE],
  [0.16, 0.62, 0.60, 0.07, 0.035, LINE],
  [0.16, 0.78, 0.68, 0.08, 0.03, FOOTER],
  [0, 0, 1, 1, 0.08, SHEET],
];

function sheet(u: number, v: number): Rgba | null {
  for (const [x, y, w, h, r, colour] of SHEET_PARTS) if (inRoundedRect(u, v, x, y, w, h, r)) return colour;
  return null;
}

/** The sheet drawn in the box (x, y, w, h) of the unit square, over `background` elsewhere. */
function withSheet(x: number, y: number, w: number, h: number, background: RgbaShader): RgbaShader {
  return (u, v) => (u >= x && u <= x + w && v >= y && v <= y + h ? sheet((u - x) / w, (v - y) / h) : null) ?? background(u, v);
}

const roundTile: RgbaShader = (u, v) => (inRoundedRect(u, v, 0.04, 0.04, 0.92, 0.92, 0.2) ? TILE : null);
const fullTile: RgbaShader = () => TILE;

/** The everyday icon: a rounded tile, transparent around it. */
export const plainIcon = withSheet(0.27, 0.19, 0.46, 0.62, roundTile);
/** The maskable icon: the tile fills the square; the sheet stays within the central 80 % circle. */
export const maskableIcon = withSheet(0.28, 0.2, 0.44, 0.6, fullTile);

export function iconPng(size: number, shade: RgbaShader): Uint8Array {
  return encodeRgbaPng(size, size, paintRgba(size, size, shade));
}

/** Every icon file by its name in the public folder. */
export function iconFiles(): Map<string, Uint8Array> {
  return new Map([
    ['favicon-32.png', iconPng(32, plainIcon)],
    ['apple-touch-icon.png', iconPng(180, maskableIcon)],
    ['icon-192.png', iconPng(192, plainIcon)],
    ['icon-192-maskable.png', iconPng(192, maskableIcon)],
    ['icon-512.png', iconPng(512, plainIcon)],
    ['icon-512-maskable.png', iconPng(512, maskableIcon)],
  ]);
}
