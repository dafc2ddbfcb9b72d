// QR Code (ISO/IEC 18004) at error correction level M: the shortest split of a text into numeric,
// alphanumeric and byte segments (UTF-8, no Kanji, no ECI), and the smallest version that holds it.
// The split is exact: a dynamic programme over the characters that counts every bit.

export type SegmentMode = 'numeric' | 'alphanumeric' | 'byte';

export interface QrSegment {
  mode: SegmentMode;
  /** The characters of the segment; byte segments are written as their UTF-8 bytes. */
  text: string;
}

export interface QrPlan {
  version: number;
  segments: QrSegment[];
  bits: number;
}

// version: data codewords at level M (8 bits each)
const DATA_CODEWORDS_M = [
  0, // no version 0
  16, 28, 44, 64, 86, 108, 124, 154, 182, 216, // 1-10
  254, 290, 334, 365, 415, 453, 507, 563, 627, 669, // 11-20
  714, 782, 860, 914, 1000, 1062, 1128, 1193, 1267, 1373, // 21-30
  1455, 1541, 1631, 1725, 1812, 1914, 1992, 2102, 2216, 2334, // 31-40
];

// mode: character count bits for versions 1-9, 10-26, 27-40
const COUNT_BITS: Record<SegmentMode, readonly number[]> = {
  numeric: [10, 12, 14],
  alphanumeric: [9, 11, 13],
  byte: [8, 16, 16],
};

const ALPHANUMERIC = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:';
const MODE_INDICATOR_BITS = 4;

export const dataBitsAtLevelM = (version: number): number => DATA_CODEWORDS_M[version]! * 8;

const versionClass = (version: number): number => (version < 10 ? 0 : version < 27 ? 1 : 2);

/** The smallest version at level M and the shortest segments for it; null when version 40 is too small. */
export function planQr(text: string): QrPlan | null {
  const chars = Array.from(text);
  const byClass: (Split | undefined)[] = [];
  for (let version = 1; version <= 40; version++) {
    const cls = versionClass(version);
    const split = (byClass[cls] ??= shortestSplit(chars, cls));
    if (split.bits <= dataBitsAtLevelM(version)) return { version, segments: split.segments, bits: split.bits };
  }
  return null;
}

interface Split {
  segments: QrSegment[];
  bits: number;
}

// States of the programme: the mode of the segment the character ends, and for numeric and
// alphanumeric how many characters of the last group are pending (digits go in threes, pairs in twos).
// Pending characters change the cost of the next one: 4, 3, 3 bits per digit; 6, 5 per alphanumeric.
const STATES = [
  { mode: 'numeric', pending: 0 }, { mode: 'numeric', pending: 1 }, { mode: 'numeric', pending: 2 },
  { mode: 'alphanumeric', pending: 0 }, { mode: 'alphanumeric', pending: 1 }, { mode: 'byte', pending: 0 },
] as const;
type StateIndex = 0 | 1 | 2 | 3 | 4 | 5;

const NUMERIC_NEXT: readonly StateIndex[] = [1, 2, 0];
const NUMERIC_COST = [4, 3, 3];
const ALPHANUMERIC_NEXT: readonly StateIndex[] = [4, 3];
const ALPHANUMERIC_COST = [6, 5];
// mode: the state of an empty segment of that mode
const EMPTY_STATE: Record<SegmentMode, StateIndex> = { numeric: 0, alphanumeric: 3, byte: 5 };
const MODES = ['numeric', 'alphanumeric', 'byte'] as const;

const utf8Length = (codePoint: number): number =>
  codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;

/** The cost of appending a character in a state, and the state it leads to; null when the mode cannot hold it. */
function step(state: StateIndex, char: string): [number, StateIndex] | null {
  const { mode, pending } = STATES[state];
  if (mode === 'byte') return [8 * utf8Length(char.codePointAt(0)!), 5];
  if (mode === 'numeric') return char >= '0' && char <= '9' ? [NUMERIC_COST[pending]!, NUMERIC_NEXT[pending]!] : null;
  return ALPHANUMERIC.includes(char) ? [ALPHANUMERIC_COST[pending]!, ALPHANUMERIC_NEXT[pending]!] : null;
}

function shortestSplit(chars: string[], cls: number): Split {
  if (chars.length === 0) return { segments: [], bits: 0 };
  // cost[s]: the fewest bits for the characters so far with the last one in state s.
  let cost = new Array<number>(6).fill(Infinity);
  let cheapest = 0;
  let cheapestState = -1;
  // from[i * 6 + s]: the state of character i - 1 on the best way to state s at character i;
  // opens[i * 6 + s]: whether character i opens a new segment on that way.
  const from = new Int8Array(chars.length * 6);
  const opens = new Uint8Array(chars.length * 6);
  chars.forEach((char, i) => {
    const next = new Array<number>(6).fill(Infinity);
    const offer = (state: StateIndex, bits: number, previous: number, open: boolean) => {
      if (bits >= next[state]!) return;
      next[state] = bits;
      from[i * 6 + state] = previous;
      opens[i * 6 + state] = open ? 1 : 0;
    };
    for (let s = 0 as StateIndex; s < 6; s++) {
      const move = cost[s] === Infinity ? null : step(s, char);
      if (move) offer(move[1], cost[s]! + move[0], s, false);
    }
    for (const mode of MODES) {
      const move = step(EMPTY_STATE[mode], char);
      const header = MODE_INDICATOR_BITS + COUNT_BITS[mode][cls]!;
      if (move) offer(move[1], cheapest + header + move[0], cheapestState, true);
    }
    cost = next;
    cheapest = Math.min(...cost);
    cheapestState = cost.indexOf(cheapest);
  });
  return traceBack(chars, cost, from, opens);
}

function traceBack(chars: string[], cost: number[], from: Int8Array, opens: Uint8Array): Split {
  const bits = Math.min(...cost);
  let state = cost.indexOf(bits);
  const segments: QrSegment[] = [];
  let end = chars.length;
  for (let i = chars.length - 1; i >= 0; i--) {
    if (opens[i * 6 + state] === 1) {
      segments.push({ mode: STATES[state as StateIndex].mode, text: chars.slice(i, end).join('') });
      end = i;
    }
    state = from[i * 6 + state]!;
  }
  return { segments: segments.reverse(), bits };
}
