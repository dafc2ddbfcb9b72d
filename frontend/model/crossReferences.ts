// The rules that tie the parts of a structurally sound document together: unique ids and names, page
// size, band types and group pairs, and references to datasets, fields, assets and styles. The first
// broken rule, in the fixed order, is the answer.

import { CUSTOM_PAGE_MAX_MM, CUSTOM_PAGE_MIN_MM } from './pageSize';
import type { Band, Dataset, ReportDocument, ReportElement } from './types';

export type Path = (string | number)[];
export interface CrossReferenceIssue { path: Path; message: string }

type Rule = (doc: ReportDocument) => CrossReferenceIssue | undefined;

const issue = (path: Path, message: string): CrossReferenceIssue => ({ path, message });
const SINGLE_BAND_TYPES = new Set(['report-header', 'report-footer', 'page-header', 'page-footer', 'detail']);
const ID_LISTS = ['datasets', 'styles', 'assets', 'bands', 'parameters', 'relations', 'expressions'] as const;

/** The index of the first item whose key was seen before, or -1. */
function firstRepeat<T>(items: readonly T[], key: (item: T) => string): number {
  const seen = new Set<string>();
  for (let i = 0; i < items.length; i++) {
    const k = key(items[i]);
    if (seen.has(k)) return i;
    seen.add(k);
  }
  return -1;
}

function duplicateIds(doc: ReportDocument) {
  for (const list of ID_LISTS) {
    const items: readonly { id: string }[] = doc[list];
    const i = firstRepeat(items, x => x.id);
    if (i >= 0) return issue([list, i], `${list}: dubbel id '${items[i].id}'`);
  }
}

function duplicateFieldIds(doc: ReportDocument) {
  for (const [i, dataset] of doc.datasets.entries()) {
    const j = firstRepeat(dataset.fields, f => f.id);
    if (j >= 0) return issue(['datasets', i, 'fields', j], `dataset '${dataset.name}': dubbel veld-id '${dataset.fields[j].id}'`);
  }
}

function duplicateElementIds(doc: ReportDocument) {
  const seen = new Set<string>();
  for (const [i, band] of doc.bands.entries()) {
    for (const [j, element] of band.elements.entries()) {
      if (seen.has(element.id)) return issue(['bands', i, 'elements', j], `element: dubbel id '${element.id}'`);
      seen.add(element.id);
    }
  }
}

function duplicateParameterNames(doc: ReportDocument) {
  const i = firstRepeat(doc.parameters, p => p.name);
  if (i >= 0) return issue(['parameters', i], `parameter: dubbele naam '${doc.parameters[i].name}'`);
}

function duplicateFormulaNames(doc: ReportDocument) {
  const i = firstRepeat(doc.expressions, f => f.name);
  if (i >= 0) return issue(['expressions', i], `formule: dubbele naam '${doc.expressions[i].name}'`);
}

function customPageSizeGiven({ page }: ReportDocument) {
  if (page.format === 'custom' && (page.widthMm === undefined || page.heightMm === undefined)) {
    return issue(['page'], 'custom-formaat vereist widthMm en heightMm');
  }
}

function customPageSizeInRange({ page }: ReportDocument) {
  const inRange = (mm: number | undefined) => mm !== undefined && mm >= CUSTOM_PAGE_MIN_MM && mm <= CUSTOM_PAGE_MAX_MM;
  if (page.format === 'custom' && !(inRange(page.widthMm) && inRange(page.heightMm))) {
    return issue(['page'], 'custom-afmetingen buiten 12..2160 mm');
  }
}

function singletonBands(doc: ReportDocument) {
  const seen = new Set<string>();
  for (const [i, band] of doc.bands.entries()) {
    if (!SINGLE_BAND_TYPES.has(band.type)) continue;
    if (seen.has(band.type)) return issue(['bands', i], `bandtype '${band.type}' mag maar één keer voorkomen`);
    seen.add(band.type);
  }
}

function datasetOnDetailOnly(doc: ReportDocument) {
  const i = doc.bands.findIndex(b => b.dataset !== undefined && b.type !== 'detail');
  if (i >= 0) return issue(['bands', i], 'dataset alleen op detail-band');
}

const isGroupBand = (band: Band) => band.type === 'group-header' || band.type === 'group-footer';

function groupOnGroupBandsOnly(doc: ReportDocument) {
  const i = doc.bands.findIndex(b => b.group !== undefined && !isGroupBand(b));
  if (i >= 0) return issue(['bands', i], 'group alleen op group-header/footer');
}

const groupBands = (doc: ReportDocument, type: Band['type']) =>
  doc.bands.filter((b): b is Band & { group: NonNullable<Band['group']> } => b.type === type && b.group !== undefined);

function headerHasOneFooter(doc: ReportDocument) {
  const footers = groupBands(doc, 'group-footer');
  for (const header of groupBands(doc, 'group-header')) {
    const { pairId } = header.group;
    if (footers.filter(f => f.group.pairId === pairId).length !== 1) {
      return issue(['bands'], `pairId '${pairId}' hoort bij exact één group-footer`);
    }
  }
}

function pairAgrees(doc: ReportDocument) {
  const footers = groupBands(doc, 'group-footer');
  for (const { group } of groupBands(doc, 'group-header')) {
    const footer = footers.find(f => f.group.pairId === group.pairId);
    if (footer && (footer.group.level !== group.level || footer.group.by !== group.by)) {
      return issue(['bands'], `pairId '${group.pairId}': level/by verschillen tussen header en footer`);
    }
  }
}

function footerHasHeader(doc: ReportDocument) {
  const headerPairs = new Set(groupBands(doc, 'group-header').map(h => h.group.pairId));
  const orphan = groupBands(doc, 'group-footer').find(f => !headerPairs.has(f.group.pairId));
  if (orphan) return issue(['bands'], `pairId '${orphan.group.pairId}' heeft geen group-header`);
}

function contiguousLevels(doc: ReportDocument) {
  const levels = new Set(groupBands(doc, 'group-header').map(h => h.group.level));
  if (levels.size > 0 && Math.max(...levels) !== levels.size) {
    return issue(['bands'], 'group-levels moeten aaneengesloten 1..n zijn');
  }
}

function elementReference(doc: ReportDocument, datasets: Map<string, Dataset>, band: Band, element: ReportElement, at: Path) {
  const binding = element.binding;
  if (binding?.dataset !== undefined && !datasets.has(binding.dataset)) {
    return issue([...at, 'binding'], `onbekende dataset '${binding.dataset}'`);
  }
  if (binding) {
    const effective: Dataset | undefined = datasets.get(binding.dataset ?? band.dataset ?? doc.datasets[0]?.id ?? '');
    if (effective && !effective.fields.some(f => f.id === binding.field)) {
      return issue([...at, 'binding'], `onbekend veld '${binding.field}' in '${effective.id}'`);
    }
  }
  if (element.kind === 'image' && !doc.assets.some(a => a.id === element.props.assetId)) {
    return issue([...at, 'props', 'assetId'], `onbekende asset '${element.props.assetId}'`);
  }
  if (element.kind === 'line' && !(element.w > 0) && !(element.h > 0)) {
    return issue(at, 'lijn heeft w en h beide 0');
  }
}

function bandAndElementReferences(doc: ReportDocument) {
  const datasets = new Map(doc.datasets.map(d => [d.id, d]));
  for (const [i, band] of doc.bands.entries()) {
    if (band.dataset !== undefined && !datasets.has(band.dataset)) {
      return issue(['bands', i], `onbekende dataset '${band.dataset}'`);
    }
    for (const [j, element] of band.elements.entries()) {
      const found = elementReference(doc, datasets, band, element, ['bands', i, 'elements', j]);
      if (found) return found;
    }
  }
}

const datasetById = (doc: ReportDocument, id: string) => doc.datasets.find(d => d.id === id);
const hasField = (dataset: Dataset | undefined, id: string) => dataset?.fields.some(f => f.id === id) ?? false;

function relationRule(check: (doc: ReportDocument, r: ReportDocument['relations'][number]) => string | undefined): Rule {
  return doc => {
    for (const [i, relation] of doc.relations.entries()) {
      const message = check(doc, relation);
      if (message) return issue(['relations', i], message);
    }
  };
}

const relationParent = relationRule((doc, r) => (datasetById(doc, r.parent) ? undefined : `onbekende parent '${r.parent}'`));
const relationChild = relationRule((doc, r) => (datasetById(doc, r.child) ? undefined : `onbekende child '${r.child}'`));
const relationParentKey = relationRule((doc, r) => {
  const parent = datasetById(doc, r.parent);
  return parent && !hasField(parent, r.parentKey) ? `onbekend parentKey '${r.parentKey}'` : undefined;
});
const relationChildKey = relationRule((doc, r) => {
  const child = datasetById(doc, r.child);
  return child && !hasField(child, r.childKey) ? `onbekend childKey '${r.childKey}'` : undefined;
});

function styleReferences(doc: ReportDocument) {
  const styles = new Set(doc.styles.map(s => s.id));
  const unknown = (style: Band['style']) => typeof style === 'string' && !styles.has(style);
  for (const [i, band] of doc.bands.entries()) {
    if (unknown(band.style)) return issue(['bands', i], `onbekende stijl '${band.style as string}'`);
    for (const [j, element] of band.elements.entries()) {
      if (unknown(element.style)) return issue(['bands', i, 'elements', j], `onbekende stijl '${element.style as string}'`);
    }
  }
}

const RULES: Rule[] = [
  duplicateIds, duplicateFieldIds, duplicateElementIds, duplicateParameterNames, duplicateFormulaNames,
  customPageSizeGiven, customPageSizeInRange, singletonBands, datasetOnDetailOnly, groupOnGroupBandsOnly,
  headerHasOneFooter, pairAgrees, footerHasHeader, contiguousLevels, bandAndElementReferences,
  relationParent, relationChild, relationParentKey, relationChildKey, styleReferences,
];

/** The first broken cross-reference rule of a structurally sound document, or undefined. */
export function firstCrossReferenceIssue(doc: ReportDocument): CrossReferenceIssue | undefined {
  for (const rule of RULES) {
    const found = rule(doc);
    if (found) return found;
  }
  return undefined;
}
