// Pictures drawn from shape functions: every pixel is sampled 4 × 4 times, so edges come out smooth
// without a drawing library. A shape function answers the colour at a point in the unit square, or null
// where the picture is transparent (or white, for greyscale pictures).

export type Rgba = readonly [number, number, number, number];
/** The colour at (u, v), both 0..1 from the top-left corner; null outside every shape. */
export type RgbaShader = (u: number, v: number) => Rgba | null;
/** The darkness at (u, v): 0 white to 1 black. */
export type GreyShader = (u: number, v: number) => number;

const SAMPLES = 4;

function sampleOffsets(): number[] {
  return Array.from({ length: SAMPLES }, (_, i) => (i + 0.5) / SAMPLES);
}

/** Straight (not premultiplied) RGBA pixels of a `width` × `height` picture. */
export function paintRgba(width: number, height: number, shade: RgbaShader): Uint8Array {
  const pixels = new Uint8Array(width * height * 4);
  const offsets = sampleOffsets();
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (const dy of offsets) {
        for (const dx of offsets) {
          const colour = shade((x + dx) / width, (y + dy) / height);
          if (!colour) continue;
          const alpha = colour[3] / 255;
          r += colour[0] * alpha; g += colour[1] * alpha; b += colour[2] * alpha; a += alpha;
        }
      }
      const at = (y * width + x) * 4;
      if (a > 0) pixels.set([Math.round(r / a), Math.round(g / a), Math.round(b / a)], at);
      pixels[at + 3] = Math.round((a / (SAMPLES * SAMPLES)) * 255);
    }
  }
  return pixels;
}

/** Greyscale pixels (0 black, 255 white) of a `width` × `height` picture, as the PNG writer takes them. */
export function paintGrey(width: number, height: number, shade: GreyShader): Uint8Array {
  const pixels = new Uint8Array(width * height);
  const offsets = sampleOffsets();
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      let dark = 0;
      for (const dy of offsets) for (const dx of offsets) dark += shade((x + dx) / width, (y + dy) / height);
      pixels[y * width + x] = Math.round(255 * (1 - dark / (SAMPLES * SAMPLES)));
    }
  }
  return pixels;
}

// Building blocks for shape functions, all in unit-square coordinates.

export function inRoundedRect(u: number, v: number, x: number, y: number, w: number, h: number, r: number): boolean {
  if (u < x || u > x + w || v < y || v > y + h) return false;
  const cx = Math.min(Math.max(u, x + r), x + w - r);
  const cy = Math.min(Math.max(v, y + r), y + h - r);
  return (u - cx) ** 2 + (v - cy) ** 2 <= r * r;
}

export function inCircle(u: number, v: number, cx: number, cy: number, r: number): boolean {
  return (u - cx) ** 2 + (v - cy) ** 2 <= r * r;
}

export function inRing(u: number, v: number, cx: number, cy: number, outer: number, inner: number): boolean {
  const d = (u - cx) ** 2 + (v - cy) ** 2;
  return d <= outer * outer && d >= inner * inner;
}
