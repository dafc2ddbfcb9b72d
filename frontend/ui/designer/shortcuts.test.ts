import { expect, test } from 'vitest';
import { isTypingTarget, shortcutAction, shortcutHint } from './shortcuts';

const key = (k: string, mods: Partial<Record<'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey', boolean>> = { ctrlKey: true }) =>
  ({ key: k, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...mods });

test.each([
  [key('z'), 'undo'], [key('Z', { ctrlKey: true, shiftKey: true }), 'redo'], [key('y'), 'redo'], [key('z', { metaKey: true }), 'undo'],
  [key('p'), 'preview'], [key('='), 'zoomIn'], [key('+', { ctrlKey: true, shiftKey: true }), 'zoomIn'], [key('-'), 'zoomOut'],
  [key('_'), 'zoomOut'], [key('0'), 'zoomReset'], [key('z', {}), undefined], [key('z', { ctrlKey: true, altKey: true }), undefined],
  [key('s'), undefined],
])('%o gives %s', (event, want) => expect(shortcutAction(event)).toBe(want));

test('typing targets and hints', () => {
  expect(['INPUT', 'TEXTAREA', 'SELECT', 'DIV'].map(tagName => isTypingTarget({ tagName } as unknown as EventTarget)))
    .toEqual([true, true, true, false]);
  expect(isTypingTarget({ tagName: 'DIV', isContentEditable: true } as unknown as EventTarget)).toBe(true);
  expect([shortcutHint('Ctrl+S', 'MacIntel'), shortcutHint('Ctrl+S', 'Linux x86_64')]).toEqual(['⌘+S', 'Ctrl+S']);
});
