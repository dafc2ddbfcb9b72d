// The shape of a document command: a name and a function that changes an immer draft of the document.
// Look-ups go to `base`, the unchanged document, so that only the parts a command changes get drafted.

import type { Draft } from 'immer';
import type { ReportDocument } from '../types';

export interface Command<A = never> {
  name: string;
  apply(draft: Draft<ReportDocument>, args: A, base: ReportDocument): void;
}

export function command<A>(name: string, apply: Command<A>['apply']): Command<A> {
  return { name, apply };
}
