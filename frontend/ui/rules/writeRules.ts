// Writes an element's whole rule list to the page's document store as one undo step. A list the
// document refuses (say, a colour it cannot read) is reported instead of silently dropped.

import type { Condition } from '../../model/types';
import { runCommand } from '../editor/runCommand';

/** Answers whether the document took the list. */
export function writeRules(elementId: string, conditions: readonly Condition[]): boolean {
  return runCommand({ name: 'element.update', args: { elementId, patch: { conditions: [...conditions] } }, label: 'history.style' });
}
