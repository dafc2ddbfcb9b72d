// Writes an element's whole rule list to the page's document store as one undo step. A list the
// document refuses (say, a colour it cannot read) is reported instead of silently dropped.

import { documentStore } from '../../bridge/session';
import type { Condition } from '../../model/types';
import { showToast } from '../designer/toasts';
import { errorText, translate } from '../i18n/translate';

/** Answers whether the document took the list. */
export function writeRules(elementId: string, conditions: readonly Condition[]): boolean {
  const result = documentStore.dispatch(
    'element.update', { elementId, patch: { conditions: [...conditions] } }, { label: translate('history.style') },
  );
  if (!result.ok) showToast('error', errorText(result.error.code));
  return result.ok;
}
