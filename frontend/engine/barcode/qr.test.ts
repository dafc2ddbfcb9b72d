// QR symbols: the shortest split and the smallest version at level M, the masks and format bits
// against the qrcode package's own drawing, and the penalty rules that choose the mask.

import QRCode from 'qrcode';
import { describe, expect, test } from 'vitest';
import { encodeBarcode } from './encodeBarcode';
import { applyMask, balancePenalty, drawFormatBits, linePenalty, penaltyScore } from './qrMask';
import { dataBitsAtLevelM, planQr, type SegmentMode } from './qrSegments';

const version = (text: string) => planQr(text)?.version ?? 'fails';

describe('version and segments', () => {
  test.each([
    ['badge:B-001', 1],
    ['a'.repeat(14), 1], ['a'.repeat(15), 2], // byte capacity of version 1-M: 14
    ['7'.repeat(34), 1], ['7'.repeat(35), 2], // numeric: 34
    ['A'.repeat(20), 1], ['A'.repeat(21), 2], // alphanumeric: 20
    ['é'.repeat(7), 1], ['é'.repeat(8), 2], // two UTF-8 bytes each
    ['a'.repeat(2331), 40], ['a'.repeat(2332), 'fails'],
    ['9'.repeat(5596), 40], ['9'.repeat(5597), 'fails'],
    // 85 characters that fit version 5 only when the split is exact (the package alone picks 6)
    ['a1'.repeat(33) + 'b1234567b' + 'a1'.repeat(5), 5],
  ])('%#: %s', (text, want) => expect(version(text)).toBe(want));

  test('the data capacity per version matches the package', () => {
    for (let v = 1; v <= 40; v++) {
      // A text of exactly the capacity in bytes fits version v and not v - 1 (12 or 20 header bits).
      const header = v < 10 ? 12 : 20;
      const bytes = Math.floor((dataBitsAtLevelM(v) - header) / 8);
      expect(QRCode.create([{ mode: 'byte', data: new Uint8Array(bytes) }], { errorCorrectionLevel: 'M' }).version).toBe(v);
      expect(() => QRCode.create([{ mode: 'byte', data: new Uint8Array(bytes + 1) }], { errorCorrectionLevel: 'M', version: v })).toThrow();
    }
  });

  test.each([
    ['HELLO WORLD', ['alphanumeric']],
    ['0123456789', ['numeric']],
    ['order 12345678901234567890', ['byte', 'numeric']],
    ['ABC12345678901234567890abc', ['alphanumeric', 'numeric', 'byte']],
    ['a1b', ['byte']],
  ])('%s splits as %j', (text, modes) => expect(planQr(text)!.segments.map((s) => s.mode)).toEqual(modes));

  test('the split is the shortest of all splits (exhaustive over short texts)', () => {
    const alphabet = ['0', '1', 'A', 'Z', ' ', 'a', 'é'];
    let seed = 7;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;
    for (let round = 0; round < 150; round++) {
      const chars = Array.from({ length: 1 + Math.floor(random() * 8) }, () => alphabet[Math.floor(random() * alphabet.length)]!);
      expect(planQr(chars.join(''))!.bits).toBe(bruteForceBits(chars));
    }
  });
});

describe('masks and format information', () => {
  test.each([
    ['badge:B-001', 1],
    ['VERSION SEVEN OR MORE '.repeat(9), 8], // with version information
  ])('all eight masks of %s draw as the package draws them', (text, version) => {
    const plan = planQr(text)!;
    expect(plan.version).toBe(version);
    const segments = plan.segments.map(({ mode, text }) =>
      mode === 'byte' ? { mode, data: new TextEncoder().encode(text) } as const : { mode, data: text });
    const base = QRCode.create(segments, { version: plan.version, errorCorrectionLevel: 'M', maskPattern: 0 }).modules;
    const raw = Uint8Array.from(base.data);
    applyMask(raw, base.reservedBit, base.size, 0);
    for (const pattern of [0, 1, 2, 3, 4, 5, 6, 7] as const) {
      const ours = raw.slice();
      applyMask(ours, base.reservedBit, base.size, pattern);
      drawFormatBits(ours, base.size, pattern);
      const theirs = QRCode.create(segments, { version: plan.version, errorCorrectionLevel: 'M', maskPattern: pattern });
      expect(ours).toEqual(theirs.modules.data);
    }
  });

  test('"badge:B-001" is a 21 × 21 symbol, the same every time', () => {
    const first = encodeBarcode('qr', 'badge:B-001');
    expect(first.ok && [first.value.cols, first.value.rows]).toEqual([21, 21]);
    expect(encodeBarcode('qr', 'badge:B-001')).toEqual(first);
  });

  test.each([
    ['1011101', 40], // at both edges: the quiet zone is the light area
    ['00001011101', 40],
    ['000010111010000', 40], // light on both sides is still one pattern
    ['11011101', 0], // 2:1:3:1:1
    ['10111011', 0], // 1:1:3:1:2
    ['1101011101001', 0], // light on neither side wide enough
    ['000001011101', 43], // a light run of five (3) and the pattern
    ['1111111', 5], // a run of 5 + 2: 3 + 2
    ['0000', 0],
  ])('row %s scores %i', (row, want) => expect(linePenalty(Uint8Array.from(row, Number))).toBe(want));

  test.each([
    ['3 × 3 dark: four blocks, all dark', 3, '111111111', 4 * 3 + 100],
    ['5 × 5 light: ten runs of five, sixteen blocks, no dark', 5, '0'.repeat(25), 10 * 3 + 16 * 3 + 100],
    ['5 × 5 checkerboard: 13 of 25 dark', 5, '1010101010101010101010101', 0],
  ])('%s', (_, size, cells, want) => expect(penaltyScore(Uint8Array.from(cells, Number), size)).toBe(want));

  test.each([
    [50, 0], [52, 0], [48, 0], [55, 10], [44, 10], [60, 20], [0, 100],
  ])('%i %% dark scores %i', (percent, want) => {
    const cells = new Uint8Array(100).fill(1, 0, percent);
    expect(balancePenalty(cells)).toBe(want);
  });
});

// The fewest bits over every assignment of a mode to each character (adjacent equal modes merge).
function bruteForceBits(chars: string[]): number {
  const modes: SegmentMode[] = ['numeric', 'alphanumeric', 'byte'];
  const allows = (mode: SegmentMode, c: string) =>
    mode === 'byte' || (mode === 'numeric' ? /[0-9]/.test(c) : /[0-9A-Z $%*+\-./:]/.test(c));
  const segmentBits = (mode: SegmentMode, part: string[]) => {
    const n = part.length;
    const count = { numeric: 10, alphanumeric: 9, byte: 8 }[mode];
    if (mode === 'numeric') return 4 + count + 10 * Math.floor(n / 3) + [0, 4, 7][n % 3]!;
    if (mode === 'alphanumeric') return 4 + count + 11 * Math.floor(n / 2) + 6 * (n % 2);
    return 4 + count + 8 * new TextEncoder().encode(part.join('')).length;
  };
  let best = Infinity;
  const walk = (i: number, assigned: SegmentMode[]) => {
    if (i === chars.length) {
      let bits = 0;
      for (let start = 0; start < chars.length;) {
        let end = start;
        while (end < chars.length && assigned[end] === assigned[start]) end++;
        bits += segmentBits(assigned[start]!, chars.slice(start, end));
        start = end;
      }
      best = Math.min(best, bits);
      return;
    }
    for (const mode of modes) if (allows(mode, chars[i]!)) walk(i + 1, [...assigned, mode]);
  };
  walk(0, []);
  return best;
}
