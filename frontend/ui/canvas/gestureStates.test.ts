import { describe, expect, test } from 'vitest';
import { band, box } from './testBands';
import { bandResizing, resizing, translating } from './gestureStates';

const mods = { zoom: 1, alt: false };

describe('gesture states', () => {
  test('a drag sends one move from the total delta; Escape sends nothing', () => {
    const a = box('a', 10, 10, 10, 10), b = box('b', 100, 10, 10, 10);
    const snap = { element: a, band: band('d', 50, [a, b]), selection: [{ element: a, bandHeight: 50 }, { element: b, bandHeight: 50 }], pageWidth: 700, contentWidth: 600 };
    const drag = translating(snap, 'drag:a:1');
    drag.move({ x: 3, y: 0 }, mods);
    expect(drag.move({ x: 20, y: 2 }, mods).groupDrag).toEqual({ ids: ['b'], dx: 20, dy: 2 });
    expect(drag.release()).toMatchObject({ name: 'selection.move', args: { ids: ['a', 'b'], dx: 20, dy: 2 }, mergeKey: 'drag:a:1' });
    drag.cancel();
    expect(drag.release()).toBeUndefined();
  });
  test('a locked element does not move', () => {
    const a = box('a', 10, 10, 10, 10, true);
    const drag = translating({ element: a, band: band('d', 50, [a]), selection: [{ element: a, bandHeight: 50 }], pageWidth: 700, contentWidth: 600 }, 'drag:a:1');
    drag.move({ x: 20, y: 0 }, mods);
    expect(drag.release()).toBeUndefined();
  });
  test('resize and band grip send their updates, none when unchanged', () => {
    const a = box('a', 10, 10, 10, 10);
    const size = resizing({ element: a, band: band('d', 50, [a]), handle: 'se', pageWidth: 700, contentWidth: 600 }, 'resize:a:2');
    size.move({ x: 15, y: 15 }, mods);
    expect(size.release()).toMatchObject({ name: 'element.update', label: 'history.resize', args: { elementId: 'a', patch: { w: 25, h: 25 } } });
    const grip = bandResizing(band('d', 50, [a]), 'bandheight:d:3');
    grip.move({ x: 0, y: -45 }, mods);
    expect(grip.release()).toMatchObject({ name: 'band.update', args: { bandId: 'd', patch: { height: 20 } }, mergeKey: 'bandheight:d:3' });
    grip.cancel();
    expect(grip.release()).toBeUndefined();
  });
});
