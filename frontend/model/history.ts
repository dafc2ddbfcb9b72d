// The undo history of the document store. Each step holds the document as it was before a command and
// the step's label. The policy: a command whose merge key matches the previous command's key, within
// 1000 ms of it, joins that command's step; every other effective command opens a new step.

import type { ReportDocument } from './types';

export const UNDO_DEPTH = 100;
export const MERGE_WINDOW_MS = 1000;

export interface HistoryStep {
  doc: ReportDocument;
  label: string;
}

export interface History {
  undo: HistoryStep[];
  redo: HistoryStep[];
  lastMerge?: { key: string; time: number };
}

export const emptyHistory = (): History => ({ undo: [], redo: [] });

/** Records the state before an effective command at `time`, merging bursts that share a key. */
export function recordStep(history: History, before: HistoryStep, time: number, mergeKey?: string): void {
  const last = history.lastMerge;
  const joins = mergeKey !== undefined && last?.key === mergeKey && time - last.time <= MERGE_WINDOW_MS;
  if (!joins) {
    history.undo.push(before);
    if (history.undo.length > UNDO_DEPTH) history.undo.shift();
    history.redo = [];
  }
  history.lastMerge = mergeKey === undefined ? undefined : { key: mergeKey, time };
}

/** Moves one step from `from` to `to`, answering the document to restore. */
export function stepAcross(from: HistoryStep[], to: HistoryStep[], current: ReportDocument): ReportDocument | undefined {
  const step = from.pop();
  if (!step) return undefined;
  to.push({ doc: current, label: step.label });
  return step.doc;
}
