// Writes an element's whole rule list to the page's document store as one undo step.

import { documentStore } from '../../bridge/session';
import type { Condition } from '../../model/types';
import { translate } from '../i18n/translate';

export function writeRules(elementId: string, conditions: readonly Condition[]): void {
  documentStore.dispatch('element.update', { elementId, patch: { conditions: [...conditions] } }, { label: translate('history.style') });
}
