import { describe, expect, test } from 'vitest';
import { nextGivenCount } from './toolbarOverflow';

describe('the toolbar giving way', () => {
  // given, overflowing, room, width of the group that would come back → given after one step
  test.each([
    [0, true, 0, undefined, 1],
    [3, true, 0, 120, 4],
    [4, true, 0, 120, 4],
    [2, false, 200, 120, 1],
    [2, false, 123, 120, 2],
    [0, false, 500, undefined, 0],
    [1, false, 500, undefined, 1],
  ] as const)('%i given, overflowing %s, room %i, returning %s → %i', (given, overflowing, room, comingBack, want) => {
    expect(nextGivenCount(given, 4, { overflowing, room, ...(comingBack !== undefined && { comingBack }) })).toBe(want);
  });
});
