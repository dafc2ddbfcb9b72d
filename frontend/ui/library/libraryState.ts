// The dialog's state, one per page: whether it is shown, the lists it shows, the user's search, sort,
// filters and tab, and the previews. Closing the dialog keeps everything; previews stay for the page's
// lifetime and go only with a deleted report or template.

import { signal } from '@preact/signals';
import type { LibrarySummary, TemplateSummary } from '../../bridge/libraryTypes';
import type { PageFormat } from '../../model';
import type { LibraryTab, SortOrder, Thumb } from './types';

export function createLibraryState() {
  return {
    open: signal(false),
    records: signal<LibrarySummary[] | undefined>(undefined),
    templates: signal<TemplateSummary[] | undefined>(undefined),
    query: signal(''),
    sort: signal<SortOrder>('recent'),
    formats: signal<PageFormat[]>([]),
    tab: signal<LibraryTab>('reports'),
    thumbs: signal<ReadonlyMap<string, Thumb>>(new Map()),
    /** Built-in starters under "starter:" + their id, user templates under their own id. */
    templateThumbs: signal<ReadonlyMap<string, Thumb>>(new Map()),
  };
}

export type LibraryState = ReturnType<typeof createLibraryState>;

/** The map with `key` set to `value`, or removed when `value` is undefined; maps in signals are replaced, not changed. */
export function withEntry<V>(map: ReadonlyMap<string, V>, key: string, value: V | undefined): ReadonlyMap<string, V> {
  const next = new Map(map);
  if (value === undefined) next.delete(key);
  else next.set(key, value);
  return next;
}

/** The preview key of a built-in starter, beside the user templates' own ids. */
export const starterKey = (id: string): string => `starter:${id}`;
