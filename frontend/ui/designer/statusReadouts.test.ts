import { expect, test } from 'vitest';
import { cursorReadout, saveReadout } from './statusReadouts';

test.each([
  [{ x: 0, y: 0 }, 'mm', 'nl', '0 × 0 mm'],
  [{ x: 37.8, y: 113.39 }, 'mm', 'en', '10 × 30 mm'],
  [{ x: 47.25, y: 100 }, 'mm', 'nl', '12,5 × 26,46 mm'],
  [{ x: 12.34, y: 250.5 }, 'px', 'fr', '12,34 × 250,5 px'],
] as const)('%o in %s (%s)', (point, unit, language, want) => {
  expect(cursorReadout(point, unit, language)).toBe(want);
});

test.each([
  ['pending', true, false, { unsaved: true, message: 'saving' }],
  ['pending', true, true, { unsaved: true, message: 'saveHint' }],
  ['saving', true, false, { unsaved: true, message: 'saving' }],
  // Autosave reached storage while the document still counts as changed: saved, not both.
  ['saved', true, false, { unsaved: false, message: 'saved' }],
  ['saved', false, true, { unsaved: false, message: 'saved' }],
  ['error', true, false, { unsaved: true, message: 'failed' }],
  ['idle', true, true, { unsaved: true, message: 'none' }],
  ['idle', false, false, { unsaved: false, message: 'none' }],
] as const)('save state %s, dirty %s, saved on request only %s', (state, dirty, onRequestOnly, want) => {
  expect(saveReadout(state, dirty, onRequestOnly)).toEqual(want);
});
