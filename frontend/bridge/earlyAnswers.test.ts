import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { askEarly, earlyAnswersIn, takeEarlyAnswers } from './earlyAnswers';
import { answer, fakeApi } from './testFakes';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  takeEarlyAnswers();
  vi.useRealTimers();
});

const never = () => new Promise<never>(() => undefined);

describe('the first screen waiting for the shell\'s early answers', () => {
  test.each([
    ['nothing was asked', undefined, 0],
    ['both answers are in', fakeApi({ getPrefs: answer({}), listReports: answer([]) }), 0],
    ['an answer that reports a failure counts as in', fakeApi({ getPrefs: answer({}) }), 0],
    ['the shell does not answer: the wait ends', fakeApi({ getPrefs: never, listReports: never }), 150],
  ])('%s', async (_case, api, settlesAfterMs) => {
    if (api) askEarly(api);
    let settled = false;
    void earlyAnswersIn(150).then(() => { settled = true; });
    await vi.advanceTimersByTimeAsync(Math.max(0, settlesAfterMs - 1));
    expect(settled).toBe(settlesAfterMs === 0);
    await vi.advanceTimersByTimeAsync(1);
    expect(settled).toBe(true);
  });
});
