import { describe, expect, test } from 'vitest';
import { band, box } from './testBands';
import { nearestTarget } from './snapping';
import { dragOffset, moveCommand, type MoveSnapshot } from './moving';
import { resizeRect, type Handle } from './resizing';
import { draggedBandHeight } from './bandHeight';

describe('snapping', () => {
  test.each([
    [10, [4, 16], 6, 16], // both at 6: the last wins
    [10, [3], 6, undefined],
    [10, [12, 9], 6, 9],
  ])('edge %s to %j within %s', (edge, targets, d, want) => expect(nearestTarget(edge, targets, d)?.value).toBe(want));
});

function moveSnap(moving = box('a', 100, 10, 20, 10), others = [box('b', 50, 10, 30, 10)]): MoveSnapshot {
  const b = band('d', 100, [moving, ...others]);
  return { element: moving, band: b, selection: [{ element: moving, bandHeight: 100 }], pageWidth: 700, contentWidth: 600 };
}

describe('moving', () => {
  test('a start edge never snaps to a neighbour\'s end', () => {
    expect(dragOffset(moveSnap(), { x: -17.1, y: 0 }, 2, false).offset.x).toBe(-17.1);
  });
  test.each([[2.9, true], [3.1, false]])('at zoom 2 a start edge %s px from a neighbour\'s start snaps: %s', (gap, snaps) => {
    const r = dragOffset(moveSnap(), { x: -50 + gap, y: 0 }, 2, false);
    expect(r.offset.x === -50).toBe(snaps);
    if (snaps) expect(r.guides[0]).toMatchObject({ axis: 'x', value: 50, markers: [50] });
  });
  test('the right edge snaps to the content width; without Alt the element stays in its band', () => {
    const r = dragOffset(moveSnap(), { x: 478, y: 500 }, 1, false);
    expect(r.offset).toEqual({ x: 480, y: 80 });
  });
  test('with Alt it may leave the band; a zero drag sends nothing', () => {
    expect(dragOffset(moveSnap(), { x: 0, y: 200 }, 1, true).offset.y).toBe(200);
    expect(moveCommand(['a'], { x: 0, y: 0 }, 'drag:a:1')).toBeUndefined();
    expect(moveCommand(['a'], { x: 1, y: 0 }, 'drag:a:1')).toMatchObject({ name: 'selection.move', label: 'history.move', args: { ids: ['a'], dx: 1, dy: 0 } });
  });
  test('another selected element bounds the offset of the whole selection', () => {
    const a = box('a', 100, 10, 20, 10), c = box('c', 300, 85, 20, 10);
    const snap = { ...moveSnap(a, []), selection: [{ element: a, bandHeight: 100 }, { element: c, bandHeight: 100 }] };
    expect(dragOffset(snap, { x: 0, y: 30 }, 1, false).offset.y).toBe(5);
  });
});

describe('resizing', () => {
  const b = () => band('d', 100, [box('a', 100, 10, 50, 40), box('b', 300, 60, 30, 20)]);
  const resize = (handle: Handle, dx: number, dy: number) =>
    resizeRect({ element: b().elements[0], band: b(), handle, pageWidth: 700, contentWidth: 600 }, { x: dx, y: dy }, 1).rect;
  test.each([
    ['w', 200, 0, { x: 146, y: 10, w: 4, h: 40 }], // past the east edge: 4 px wide, east edge fixed
    ['e', 147, 0, { x: 100, y: 10, w: 197, h: 40 }], // 3 px from b's left edge, which is no end target
    ['se', 2, 32, { x: 100, y: 10, w: 52, h: 70 }], // bottom 82 snaps to b's bottom at 80
    ['n', 0, -7, { x: 100, y: 0, w: 50, h: 50 }], // top 3 snaps to the band top
    ['n', 0, -20, { x: 100, y: 0, w: 50, h: 50 }],
    ['e', 448, 0, { x: 100, y: 10, w: 500, h: 40 }], // snaps to the content width 600
  ] as const)('%s by (%s, %s)', (handle, dx, dy, want) => expect(resize(handle, dx, dy)).toEqual(want));
});

describe('band height', () => {
  const b = band('d', 100, [box('a', 0, 20, 10, 40), box('far', 0, 150, 10, 10)]);
  test.each([[-80, false, 60], [-80, true, 20], [-95, true, 8], [20, false, 120]])('by %s, Alt %s', (dy, alt, want) =>
    expect(draggedBandHeight(b, dy, alt)).toBe(want));
});
