// The library dialog's shared types: the list settings the user chooses and a card's rendered preview.

import type { RenderedPage } from '../../engine/render';
import type { ResolveSource } from '../../preview';

export type SortOrder = 'recent' | 'name';
export type LibraryTab = 'reports' | 'templates';

/** A card's preview: the first page drawn small, or "error" when the report cannot be shown. */
export interface Thumb {
  /** The version of the report the preview was made from; a newer report is previewed again. */
  docVersion: number;
  page: RenderedPage | 'error';
  pageCount: number | 'error';
  resolveSource: ResolveSource;
}

export interface ListSettings {
  query: string;
  sort: SortOrder;
}
