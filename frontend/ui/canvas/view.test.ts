import { describe, expect, test } from 'vitest';
import { initialEditorState, selectedElementId, toggleSelected } from './editorState';
import { zoomAtPointer, zoomLabel, zoomedIn, zoomedOut } from './zoom';
import { canvasShortcut, isTypingTarget, shortcutHint, type KeyInfo } from './shortcuts';

describe('editor state', () => {
  test.each([
    [{}, 224, 256],
    [{ leftWidth: 100.4, rightWidth: 999 }, 180, 450],
    [{ leftWidth: 300.6, rightWidth: Number.NaN }, 301, 256],
    [{ leftWidth: '300' }, 224, 256],
  ])('stored rails %j', (rails, left, right) => {
    const s = initialEditorState(rails);
    expect([s.leftRailWidth, s.rightRailWidth, s.zoom, s.selection]).toEqual([left, right, 1, []]);
  });
  test('shift-click toggles; the last selected is primary', () => {
    const sel = toggleSelected(toggleSelected(['a'], 'b'), 'a');
    expect(sel).toEqual(['b']);
    expect(selectedElementId({ ...initialEditorState(), selection: ['a', 'c'] })).toBe('c');
  });
});

describe('zoom', () => {
  test('steps stay within 0.25..4 and show as a percentage', () => {
    expect(zoomedIn(3.9)).toBe(4);
    expect(zoomedOut(0.26)).toBe(0.25);
    expect(zoomLabel(1.21)).toBe('121%');
  });
  test('Ctrl+wheel keeps the page point under the pointer', () => {
    const scroll = { x: 40, y: 100 }, pointer = { x: 200, y: 150 };
    const r = zoomAtPointer(1, scroll, pointer, -100, 0);
    expect(r.zoom).toBeCloseTo(1.1);
    for (const axis of ['x', 'y'] as const) {
      const pageBefore = (scroll[axis] + pointer[axis]) / 1;
      const pageAfter = (r.scroll[axis] + pointer[axis]) / r.zoom;
      expect(pageAfter).toBeCloseTo(pageBefore);
    }
    expect(zoomAtPointer(1, { x: 0, y: 0 }, { x: 0, y: 0 }, 3, 1).scroll).toEqual({ x: 0, y: 0 });
  });
});

describe('shortcuts', () => {
  const key = (k: string, more: Partial<KeyInfo> = {}): KeyInfo => ({ key: k, code: '', ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...more });
  test.each([
    [key('z', { ctrlKey: true }), 'undo'],
    [key('Z', { metaKey: true, shiftKey: true }), 'redo'],
    [key('y', { ctrlKey: true }), 'redo'],
    [key('+', { ctrlKey: true, shiftKey: true }), 'zoomIn'],
    [key('_', { ctrlKey: true, shiftKey: true }), 'zoomOut'],
    [key('{', { code: 'BracketLeft', shiftKey: true }), 'toBack'],
    [key('ü', { code: 'BracketRight' }), 'forward'],
    [key('ArrowUp', { shiftKey: true }), 'nudge'],
    [key('Backspace'), 'delete'],
    [key('z'), undefined],
    [key('s', { ctrlKey: true, altKey: true }), undefined],
    [key('p', { ctrlKey: true }), 'preview'],
    [key('0', { metaKey: true }), 'zoomReset'],
    [key('Escape'), 'escape'],
  ])('%j', (event, want) => expect(canvasShortcut(event)).toBe(want));
  test.each([['MacIntel', '⌘+Shift'], ['macOS', '⌘+Shift'], ['Win32', 'Ctrl+Shift']])('hints on %s', (platform, want) =>
    expect(shortcutHint('Ctrl+Shift', platform)).toBe(want));
  test('keys typed into fields, lists and editable elements are typing', () => {
    expect(['INPUT', 'TEXTAREA', 'SELECT', 'DIV'].map(tagName => isTypingTarget({ tagName } as unknown as EventTarget)))
      .toEqual([true, true, true, false]);
    expect(isTypingTarget({ tagName: 'DIV', isContentEditable: true } as unknown as EventTarget)).toBe(true);
  });
});
