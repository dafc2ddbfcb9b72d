// Every symbology, drawn and written as PNG, read back by a real decoder (zbarimg). Together the
// symbols below use every table row: all Code 128 values, all Code 39 characters, every EAN-13 parity.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, test } from 'vitest';
import type { Symbology } from '../../model/types';
import { encodePng } from '../png/encodePng';
import { code128Values } from './code128';
import { ean13CheckDigit } from './ean13';
import { encodeBarcode } from './encodeBarcode';
import { rasterizeSymbol } from './rasterizeSymbol';
import type { RasterImage } from './types';

const folder = mkdtempSync(join(tmpdir(), 'corvana-zbar-'));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

const ZBARIMG = '/usr/bin/zbarimg';
// zbarimg complains about D-Bus on stderr; only stdout matters.
const QUIET: ['ignore', 'pipe', 'ignore'] = ['ignore', 'pipe', 'ignore'];

let fileCount = 0;
function writeSymbol(symbology: Symbology, text: string, module: number, quietZone: number): string {
  const symbol = encodeBarcode(symbology, text);
  const image = symbol.ok ? rasterizeSymbol(symbol.value, module, quietZone) : symbol;
  if (!image.ok) throw new Error(image.error.message);
  // The renderer stretches a linear symbol to its box; zbar wants bars taller than one module too.
  const { width, height, pixels } = symbol.ok && symbol.value.rows === 1 ? stretchRows(image.value, 20) : image.value;
  const file = join(folder, `${++fileCount}.png`);
  writeFileSync(file, encodePng(width, height, pixels));
  return file;
}

/** What zbarimg reads from each symbol, one "TYPE:data" line per file, in order. */
function decode(symbology: Symbology, texts: string[], module = 2, quietZone = 10): string[] {
  const files = texts.map((text) => writeSymbol(symbology, text, module, quietZone));
  try {
    return execFileSync(ZBARIMG, ['-q', ...files], { encoding: 'utf8', stdio: QUIET }).trimEnd().split('\n');
  } catch (error) {
    return [`unreadable: ${String((error as { stdout?: string }).stdout)}`];
  }
}

/** The bytes zbarimg reads from a QR symbol, without any guess at their character set. */
function decodeQrBytes(text: string): Buffer {
  const file = writeSymbol('qr', text, 2, 4);
  const raw = execFileSync(ZBARIMG, ['-q', '--raw', '-Sbinary', file], { stdio: QUIET });
  return raw;
}

function stretchRows({ width, height, pixels }: RasterImage, factor: number): RasterImage {
  const tall = new Uint8Array(width * height * factor);
  for (let y = 0; y < height * factor; y++) {
    const source = Math.floor(y / factor) * width;
    tall.set(pixels.subarray(source, source + width), y * width);
  }
  return { width, height: height * factor, pixels: tall };
}

const PRINTABLE_ASCII = Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i)).join('');
const ALL_DIGIT_PAIRS = Array.from({ length: 100 }, (_, i) => String(i).padStart(2, '0')).join('');

describe('zbarimg reads what we draw', () => {
  test('code 128: every value of sets B and C, and the check values no character reaches', () => {
    // Two-character texts whose check value is 95 to 102 (values set B uses only as control codes).
    const checkTexts = [95, 96, 97, 98, 99, 100, 101, 102].map((check) => {
      for (const a of PRINTABLE_ASCII) for (const b of PRINTABLE_ASCII) if (code128Values(a + b)!.at(-1) === check) return a + b;
      throw new Error(`no text with check value ${check}`);
    });
    const texts = ['INV-2025-0042', '1234', PRINTABLE_ASCII, ALL_DIGIT_PAIRS, ...checkTexts];
    expect(decode('code128', texts)).toEqual(texts.map((text) => `CODE-128:${text}`));
  });

  test('ean-13: every first digit, so every parity row', () => {
    const texts = Array.from({ length: 10 }, (_, d) => `${d}${'59012341234'.slice(0, 11)}`);
    expect(decode('ean13', texts)).toEqual(texts.map((text) => `EAN-13:${text}${ean13CheckDigit(text)}`));
  });

  test('code 39: all 43 characters, lower case read as upper case', () => {
    const all = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%';
    expect(decode('code39', [all, 'ab-1'])).toEqual([`CODE-39:${all}`, 'CODE-39:AB-1']);
  });

  test('qr: numeric, alphanumeric, mixed and UTF-8 byte texts, small and large versions', () => {
    const texts = [
      'badge:B-001',
      'Grüße, 東京 😀',
      'HTTPS://CORVANA.EXAMPLE/R/12345678901234567890?Q=abc',
      '0'.repeat(300),
      'Regel één\nRegel twee: 12,50 EUR '.repeat(20),
    ];
    // Byte segments carry UTF-8 without ECI, so compare bytes: zbar would guess Shift JIS for "é".
    for (const text of texts) expect(decodeQrBytes(text).toString('utf8')).toBe(text);
  });
});
