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

/** The early answers, once: a later start-up asks afresh. */
export function takeEarlyAnswers(): EarlyAnswers | undefined {
  const taken = early;
  early = undefined;
  return taken;
}
