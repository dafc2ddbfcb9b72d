// The dataset operations' view of the open document: the page's store, with every step label given as
// a translation key shown in the user's language, as the undo history lists it.

import { documentStore } from '../../bridge/session';
import type { DatasetStore } from '../../data';
import { translate } from '../i18n/translate';

export const panelStore: DatasetStore = {
  get doc() { return documentStore.doc; },
  get dataLocked() { return documentStore.dataLocked; },
  set dataLocked(value: boolean) { documentStore.dataLocked = value; },
  dispatch: (name, args, options = {}) =>
    documentStore.dispatch(name, args, { ...options, label: options.label && translate(options.label) }),
};
