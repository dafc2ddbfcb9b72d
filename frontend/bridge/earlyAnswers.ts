// The designer's first two questions to the shell, its preferences and its report list, asked as the page
// starts rather than once the first screen is drawn: the answers then arrive while the page still builds
// that screen, and the untitled report opens right after it instead of a few round trips later.

import { createHttpDesktopApi } from './client';
import type { ClientResult, DesktopApi, Prefs, ReportItem } from './types';

export type EarlyAnswers = { prefs: Promise<ClientResult<Prefs>>; reports: Promise<ClientResult<ReportItem[]>> };

let early: EarlyAnswers | undefined;

/** Asks the shell now; the designer's start-up takes the answers with `takeEarlyAnswers`. */
export function askEarly(client: DesktopApi = createHttpDesktopApi()): void {
  early = { prefs: client.getPrefs(), reports: client.listReports() };
}

/**
 * Settles once the early answers are in, or after `maxWaitMs`, or at once when none were asked for. The first
 * screen waits for this so that it is drawn once, with the untitled report in it, rather than drawn empty
 * and again a few round trips later; a slow shell delays it by `maxWaitMs` at most.
 */
export function earlyAnswersIn(maxWaitMs: number): Promise<void> {
  if (!early) return Promise.resolve();
  const both = Promise.allSettled([early.prefs, early.reports]).then(() => undefined);
  return Promise.race([both, new Promise<void>(done => setTimeout(done, maxWaitMs))]);
}

/** The early answers, once: a later start-up asks afresh. */
export function takeEarlyAnswers(): EarlyAnswers | undefined {
  const taken = early;
  early = undefined;
  return taken;
}
