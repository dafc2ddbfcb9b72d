import { describe, expect, test } from 'vitest';
import { isClick, marqueeRect, marqueeSelection, placeAt, placeCentred } from './selecting';

describe('marquee', () => {
  const elements = [
    { id: 'a', visible: true, rect: { x: 10, y: 10, w: 10, h: 10 } },
    { id: 'hidden', visible: false, rect: { x: 10, y: 10, w: 10, h: 10 } },
    { id: 'touching', visible: true, rect: { x: 30, y: 10, w: 10, h: 10 } },
  ];
  test('a 2 × 2 px drag is a click; an edge touch does not select', () => {
    expect(isClick(marqueeRect({ x: 5, y: 5 }, { x: 3, y: 3 }))).toBe(true);
    expect(isClick(marqueeRect({ x: 5, y: 5 }, { x: 5, y: 8 }))).toBe(false);
    expect(marqueeSelection(marqueeRect({ x: 30, y: 0 }, { x: 15, y: 15 }), elements)).toEqual(['a']);
  });
});

describe('new element position', () => {
  test.each([
    [{ x: 300, y: 100 }, { x: 230, y: 50 }], // text 140 × 24 centred, clamped to band height 74
    [{ x: 10, y: 10 }, { x: 0, y: 0 }],
    [undefined, { x: 12, y: 12 }],
  ])('centred on %j', (center, want) => expect(placeCentred('text', center, 700, 74)).toEqual(want));
  test('a drop puts the corner at the point, clamped', () => expect(placeAt('shape', { x: 690, y: 5 }, 700, 100)).toEqual({ x: 600, y: 5 }));
});
