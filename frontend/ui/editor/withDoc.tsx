// Renders from the open document, again after every change, or an empty-state text when none is open.

import type { ComponentChildren } from 'preact';
import { documentRevision, documentStore } from '../../bridge/session';
import type { ReportDocument } from '../../model';
import { translate } from '../i18n/translate';

export function withDoc(render: (doc: ReportDocument) => ComponentChildren, emptyKey: string) {
  void documentRevision.value;
  const doc = documentStore.doc;
  return doc ? render(doc) : <p class="rail-empty">{translate(emptyKey)}</p>;
}
