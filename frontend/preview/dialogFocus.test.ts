import { expect, test } from 'vitest';
import { wrappedTabStop } from './dialogFocus';

test.each([
  ['Tab on the last stop goes round to the first', 4, 5, false, 0],
  ['Shift+Tab on the first stop goes round to the last', 0, 5, true, 4],
  ['Tab in the middle is the browser\'s', 2, 5, false, -1],
  ['Shift+Tab in the middle is the browser\'s', 2, 5, true, -1],
  ['Tab from outside the dialog comes in at the first stop', -1, 5, false, 0],
  ['Shift+Tab from outside comes in at the last stop', -1, 5, true, 4],
  ['one stop keeps the focus', 0, 1, false, 0],
  ['no stops leave it to the browser', -1, 0, false, -1],
])('%s', (_, current, count, backwards, want) => {
  expect(wrappedTabStop(current, count, backwards)).toBe(want);
});
