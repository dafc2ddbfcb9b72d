// Merge keys for gestures: each gesture gets its own running number, so one drag or one paste is one undo
// step while two in a row stay two. Nudges share the fixed key "nudge" and merge within the store's window.

export const NUDGE_MERGE_KEY = 'nudge';

/** A counter that gives "paste:1", "paste:2", ... and "drag:<id>:3" for the keys of a page. */
export function createMergeKeys(): (...parts: string[]) => string {
  let counter = 0;
  return (...parts) => `${parts.join(':')}:${++counter}`;
}
