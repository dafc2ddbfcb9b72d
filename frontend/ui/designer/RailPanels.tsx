// What the side panels show until their editors arrive: the element kinds, the band structure, the
// elements in drawing order, the datasets, and the report's page settings. All of it only reads the
// document.

import { documentRevision, documentStore } from '../../bridge/session';
import { pageSizeMm, type Band, type ReportDocument } from '../../model';
import { translate, translateCount } from '../i18n/translate';

const KINDS = ['text', 'image', 'barcode', 'line', 'shape'] as const;

export function bandTitle(band: Band): string {
  const type = translate(`bandType.${band.type}`);
  return band.group ? `${type} · ${translate('group.label', { level: band.group.level })}` : type;
}

function withDoc(render: (doc: ReportDocument) => preact.ComponentChildren, emptyKey: string) {
  void documentRevision.value;
  const doc = documentStore.doc;
  return doc ? render(doc) : <p class="rail-empty">{translate(emptyKey)}</p>;
}

export function ToolboxPanel() {
  return (
    <ul class="rail-list rail-kinds">
      {KINDS.map(kind => <li key={kind}><span class={`kind-swatch kind-${kind}`} aria-hidden="true" />{translate(`toolbox.${kind}`)}</li>)}
    </ul>
  );
}

export function StructurePanel() {
  return withDoc(doc => doc.bands.length === 0 ? <p class="rail-empty">{translate('tree.empty')}</p> : (
    <ul class="rail-list">
      {doc.bands.map(band => (
        <li key={band.id} class={band.visible ? undefined : 'is-hidden'}>
          <span>{bandTitle(band)}</span><span class="rail-count">{band.elements.length}</span>
        </li>
      ))}
    </ul>
  ), 'tree.empty');
}

export function LayersPanel() {
  return withDoc(doc => {
    const elements = doc.bands.flatMap(band => band.elements);
    if (elements.length === 0) return <p class="rail-empty">{translate('layers.empty')}</p>;
    return (
      <ul class="rail-list">
        {elements.map(element => (
          <li key={element.id} class={element.visible ? undefined : 'is-hidden'}>
            <span class={`kind-swatch kind-${element.kind}`} aria-hidden="true" />
            <span class="rail-name">{element.name ?? element.id}</span>
          </li>
        ))}
      </ul>
    );
  }, 'layers.empty');
}

export function DataPanel() {
  return withDoc(doc => doc.datasets.length === 0 ? <p class="rail-empty">{translate('data.empty')}</p> : (
    <ul class="rail-list">
      {doc.datasets.map(dataset => (
        <li key={dataset.id} class="rail-dataset">
          <span class="rail-name">{dataset.name}</span>
          <span class="rail-count">{translateCount('data.datasetRows', dataset.rows.length)}</span>
        </li>
      ))}
    </ul>
  ), 'data.empty');
}

export function InspectorPanel() {
  return withDoc(doc => {
    const { widthMm, heightMm } = pageSizeMm(doc.page);
    return (
      <dl class="inspector-facts">
        <dt>{translate('inspector.name')}</dt><dd>{doc.meta.name}</dd>
        <dt>{translate('inspector.pageFormat')}</dt>
        <dd>{formatName(doc)} · {Math.round(widthMm * 10) / 10} × {Math.round(heightMm * 10) / 10} mm</dd>
        <dt>{translate('inspector.orientation')}</dt><dd>{translate(`inspector.${doc.page.orientation}`)}</dd>
      </dl>
    );
  }, 'inspector.noSelection');
}

export function formatName(doc: ReportDocument): string {
  return doc.page.format === 'custom' ? translate('statusbar.pageCustom') : doc.page.format.toUpperCase();
}
