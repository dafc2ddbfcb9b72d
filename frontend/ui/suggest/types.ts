// Shared shapes of the expression suggestions.

export type SuggestionKind = 'formula' | 'field' | 'param' | 'constant' | 'function' | 'aggregate' | 'operator';
export type SuggestionMode = 'plain' | 'template';

export interface SuggestionItem {
  label: string;
  insert: string;
  kind: SuggestionKind;
  /** The call as the list shows it, with its arguments: `round(a[, d])`. */
  signature?: string;
  /** What the item is or does, in one line. */
  detail?: string;
  /** Where the caret goes inside `insert`; its end when absent. */
  caret?: number;
}

export interface SuggestionContext {
  formulas: readonly { name: string; src: string }[];
  fields: readonly string[];
  params: readonly string[];
}

export interface WordAtCaret {
  prefix: string;
  replaceStart: number;
}
