// The pictures inside the templates, drawn here and written with the engine's greyscale PNG writer:
// the trading company's logo mark, a parcel for the shipping label and the event's mark for badges.

import { encodeBase64 } from '../../model/base64';
import type { Asset } from '../../model/types';
import { encodePng } from '../../engine/png';
import { inCircle, inRing, inRoundedRect, paintGrey, type GreyShader } from './raster';

export interface Picture {
  width: number;
  height: number;
  png: Uint8Array;
}

function picture(width: number, height: number, shade: GreyShader): Picture {
  return { width, height, png: encodePng(width, height, paintGrey(width, height, shade)) };
}

// A ring around three waves: a quay seen from the water.
const quay: GreyShader = (u, v) => {
  if (inRing(u, v, 0.5, 0.5, 0.48, 0.42)) return 1;
  if (!inCircle(u, v, 0.5, 0.5, 0.36)) return 0;
  for (const [top, dark] of [[0.34, 1], [0.5, 0.75], [0.66, 0.5]] as const) {
    const wave = top + 0.035 * Math.sin(u * Math.PI * 6);
    if (v >= wave && v <= wave + 0.08) return dark;
  }
  return v < 0.3 && u > 0.42 && u < 0.58 && v > 0.14 ? 1 : 0; // the bollard
};

// A closed box with tape across the lid and an arrow for "this side up".
const parcel: GreyShader = (u, v) => {
  const inBox = inRoundedRect(u, v, 0.08, 0.2, 0.84, 0.72, 0.05);
  if (!inBox) return 0;
  if (!inRoundedRect(u, v, 0.14, 0.26, 0.72, 0.6, 0.03)) return 1;
  if (u > 0.44 && u < 0.56 && v < 0.5) return 0.55;
  const arrow = v > 0.56 && v < 0.82 && Math.abs(u - 0.5) < 0.03;
  const head = v > 0.56 && v < 0.66 && Math.abs(u - 0.5) < (v - 0.56) * 0.9 + 0.01;
  return arrow || head ? 1 : 0;
};

// Three arcs rising from a dot: a stage seen from the audience.
const stage: GreyShader = (u, v) => {
  if (inCircle(u, v, 0.5, 0.72, 0.08)) return 1;
  if (v > 0.72) return 0;
  for (const [outer, inner, dark] of [[0.26, 0.18, 1], [0.4, 0.32, 0.7], [0.54, 0.46, 0.45]] as const) {
    if (inRing(u, v, 0.5, 0.72, outer, inner)) return dark;
  }
  return 0;
};

export const logoPicture = (): Picture => picture(120, 120, quay);
export const parcelPicture = (): Picture => picture(96, 96, parcel);
export const stagePicture = (): Picture => picture(160, 120, (u, v) => stage(0.5 + (u - 0.5) * (4 / 3), v));

/** The asset record of a picture, its bytes in `data` unless the caller stores them elsewhere. */
export function pngAsset(id: string, name: string, { width, height, png }: Picture, withData = true): Asset {
  const asset: Asset = { id, mime: 'image/png', name, width, height };
  if (withData) asset.data = encodeBase64(png);
  return asset;
}
