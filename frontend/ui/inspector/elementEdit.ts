// Changes to one element: a patch through "element.update" as one undo step.

import type { ElementPatch } from '../../model';
import { applyEdit, dispatchEdit } from './edit';

export function updateElement(elementId: string, patch: ElementPatch, labelKey: string, mergeKey?: string): boolean {
  return applyEdit('element.update', { elementId, patch }, labelKey, mergeKey);
}

/** For the colour field, which shows a refusal itself: the error code, or nothing. */
export function updateElementQuietly(elementId: string, patch: ElementPatch, labelKey: string): string | undefined {
  return dispatchEdit('element.update', { elementId, patch }, labelKey);
}
