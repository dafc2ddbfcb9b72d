// Every barcode the starters print, read back by a real decoder (zbarimg). The render's own PNG assets
// are decoded, stretched to the box the page gives them, and set on a white margin as on the page; each
// must read as its symbology and the exact value text of the row it was drawn for.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { unzlibSync } from 'fflate';
import { afterAll, expect, test } from 'vitest';
import { interpolate, toText } from '../engine/expr';
import { encodePng } from '../engine/png';
import { rendererMap, renderReport, type BarcodeOp, type Renderer } from '../engine/render';
import type { Symbology } from '../model';
import { loadAllStarters, RENDER_NOW } from './testStarters';

const ZBARIMG = '/usr/bin/zbarimg';
const ZBAR_TYPES: Record<Symbology, string> = { code128: 'CODE-128', ean13: 'EAN-13', code39: 'CODE-39', qr: 'QR-Code' };
const MARGIN = 24;

const folder = mkdtempSync(join(tmpdir(), 'corvana-starter-barcodes-'));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

interface Grey { width: number; height: number; pixels: Uint8Array }

// The engine writes greyscale PNGs with one IDAT chunk and unfiltered scanlines.
function decodeGreyPng(png: Uint8Array): Grey {
  const view = new DataView(png.buffer, png.byteOffset);
  const width = view.getUint32(16);
  const height = view.getUint32(20);
  let at = 8;
  while (String.fromCharCode(...png.subarray(at + 4, at + 8)) !== 'IDAT') at += 12 + view.getUint32(at);
  const raw = unzlibSync(png.subarray(at + 8, at + 8 + view.getUint32(at)));
  const pixels = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) pixels.set(raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)), y * width);
  return { width, height, pixels };
}

// The image as the page shows it: stretched to the op's box, with white around it.
function onPage(image: Grey, op: BarcodeOp): Grey {
  const [w, h] = [Math.round(op.w), Math.round(op.h)];
  const width = w + 2 * MARGIN;
  const height = h + 2 * MARGIN;
  const pixels = new Uint8Array(width * height).fill(255);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      pixels[(y + MARGIN) * width + x + MARGIN] = image.pixels[Math.floor((y * image.height) / h) * image.width + Math.floor((x * image.width) / w)]!;
    }
  }
  return { width, height, pixels };
}

function zbarRead({ width, height, pixels }: Grey): string {
  const file = join(folder, 'symbol.png');
  writeFileSync(file, encodePng(width, height, pixels));
  try {
    // zbarimg complains about D-Bus on stderr; only stdout matters.
    return execFileSync(ZBARIMG, ['-q', file], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  } catch {
    return 'unreadable';
  }
}

test('every barcode in the starters decodes to its value', async () => {
  const checked = new Set<string>();
  for (const [id, document] of await loadAllStarters()) {
    // The real barcode renderer, noting which value each generated image was drawn for.
    const drawn = new Map<string, { symbology: Symbology; text: string }>();
    const drawBarcode = rendererMap().get('barcode')!;
    const noting: Renderer = (element, context) => {
      const ops = drawBarcode(element, context);
      if (element.kind === 'barcode') {
        for (const op of ops) if (op.op === 'barcode') drawn.set(op.assetId, { symbology: element.props.symbology, text: toText(interpolate(element.props.value, context.scope)) });
      }
      return ops;
    };
    const result = renderReport(document, { now: RENDER_NOW, renderers: { barcode: noting } });
    if (!result.ok) throw new Error(`${id}: ${result.error.message}`);
    for (const op of result.value.pages.pages.flatMap((page) => page.ops)) {
      if (op.op !== 'barcode') continue;
      const { symbology, text } = drawn.get(op.assetId)!;
      const key = `${symbology} ${text} ${op.w}×${op.h}`;
      if (checked.has(key)) continue;
      checked.add(key);
      const image = decodeGreyPng(result.value.assets.get(op.assetId)!);
      expect({ id, read: zbarRead(onPage(image, op)) }).toEqual({ id, read: `${ZBAR_TYPES[symbology]}:${text}\n` });
    }
  }
  expect(checked.size).toBeGreaterThan(100);
}, 120_000);
