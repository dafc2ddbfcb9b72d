// The inspector follows the designer's selection: one element shows that element, several show what can
// be done with them together, none shows the active band, and without an active band the document.

import { documentRevision, documentStore } from '../../bridge/session';
import type { Band, ReportDocument, ReportElement } from '../../model';
import { activeBandId, selection } from '../editor/editorStore';
import { translate } from '../i18n/translate';
import { lazyComponent } from '../lazyComponent';
import { BandInspector } from './BandInspector';
import { DocumentInspector } from './DocumentInspector';
import './inspector.css';

// What a selection shows (its props, style, binding and rules, with their pickers) is fetched with the
// first selection: the first screen shows the report's own settings.
const ElementInspector = lazyComponent(() => import('./ElementInspector').then(module => module.ElementInspector));
const SelectionInspector = lazyComponent(() => import('./SelectionInspector').then(module => module.SelectionInspector));

function findElement(doc: ReportDocument, id: string): { band: Band; element: ReportElement } | undefined {
  for (const band of doc.bands) {
    const element = band.elements.find(candidate => candidate.id === id);
    if (element) return { band, element };
  }
  return undefined;
}

export function InspectorPanel() {
  void documentRevision.value;
  const doc = documentStore.doc;
  if (!doc) return <p class="rail-empty">{translate('inspector.noSelection')}</p>;
  // Ids of elements that are gone (undone, deleted elsewhere) are passed over.
  const selected = selection.value.flatMap(id => findElement(doc, id) ?? []);
  if (selected.length > 1) return <SelectionInspector elements={selected.map(found => found.element)} />;
  if (selected.length === 1) {
    const { band, element } = selected[0]!;
    return <ElementInspector key={element.id} doc={doc} band={band} element={element} />;
  }
  const band = doc.bands.find(candidate => candidate.id === activeBandId.value);
  if (band) return <BandInspector key={band.id} doc={doc} band={band} />;
  return <DocumentInspector doc={doc} />;
}
