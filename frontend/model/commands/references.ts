// The load rules that tie an inserted or changed band or element to the rest of the document: element ids
// unique across all bands, bindings to an existing dataset and field, named styles and assets that exist,
// lines with a length, and band lists whose types and group pairs still hold. A command that passes
// these leaves a document that loads again.

import { firstCrossReferenceIssue } from '../crossReferences';
import type { Band, ReportDocument, ReportElement } from '../types';
import { effectiveDatasetId } from './datasets';
import { invalidArgs, reject } from './rejected';

export function checkStyleReference(doc: ReportDocument, style: unknown): void {
  if (typeof style === 'string' && !doc.styles.some(s => s.id === style)) reject('missing-style', `Onbekende stijl '${style}'`);
}

/** Refuses an element whose references would not hold in `band` of `doc`. */
export function checkElementReferences(doc: ReportDocument, band: Band, element: ReportElement): void {
  const { binding } = element;
  if (binding) {
    if (binding.dataset !== undefined && !doc.datasets.some(d => d.id === binding.dataset)) {
      reject('missing-dataset', `Onbekende dataset '${binding.dataset}'`);
    }
    // With no dataset to read, a binding is kept as it is, as loading keeps it.
    const dataset = doc.datasets.find(d => d.id === effectiveDatasetId(doc, band, binding));
    if (dataset && !dataset.fields.some(f => f.id === binding.field)) {
      reject('unknown-field', `Onbekend veld '${binding.field}' in '${dataset.id}'`);
    }
  }
  checkStyleReference(doc, element.style);
  if (element.kind === 'image' && !doc.assets.some(a => a.id === element.props.assetId)) {
    invalidArgs(`Onbekende asset '${element.props.assetId}'`);
  }
  if (element.kind === 'line' && !(element.w > 0) && !(element.h > 0)) invalidArgs('Lijn heeft w en h beide 0');
}

/**
 * Refuses elements that are to stand in `band` (the band at `ownBand`, or a new one) when an id repeats
 * among them or in another band, or a reference of one of them would not hold.
 */
export function checkBandElements(doc: ReportDocument, band: Band, ownBand = -1): void {
  const taken = new Set<string>();
  doc.bands.forEach((other, i) => { if (i !== ownBand) for (const e of other.elements) taken.add(e.id); });
  for (const element of band.elements) {
    if (taken.has(element.id)) reject('duplicate-id', `Element-id '${element.id}' bestaat al`);
    taken.add(element.id);
    checkElementReferences(doc, band, element);
  }
}

/** Refuses a band whose own dataset or named style does not exist. */
export function checkBandReferences(doc: ReportDocument, band: Band): void {
  if (band.dataset !== undefined && !doc.datasets.some(d => d.id === band.dataset)) {
    reject('missing-dataset', `Onbekende dataset '${band.dataset}'`);
  }
  checkStyleReference(doc, band.style);
}

/** Refuses a band list that breaks the load rules on band types and group pairs. */
export function checkBandList(doc: ReportDocument, bands: Band[]): void {
  // The loader's own rules, run on the bands alone: elements are checked one by one where they change.
  const issue = firstCrossReferenceIssue({
    ...doc, parameters: [], relations: [], expressions: [], assets: [], bands: bands.map(b => ({ ...b, elements: [] })),
  });
  if (issue) invalidArgs(`Ongeldige bandindeling (${issue.message})`);
}
