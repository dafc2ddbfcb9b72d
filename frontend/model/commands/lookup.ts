// Finding the things that commands name by id, refusing with the fixed code and message when they are
// not there. Every look-up reads the base document and answers with indices into it.

import type { ReportDocument, ReportElement } from '../types';
import { reject } from './rejected';

export interface ElementAt {
  bandIndex: number;
  elementIndex: number;
  element: ReportElement;
}

function indexById(items: readonly { id: string }[], id: string, code: string, message: string): number {
  const i = items.findIndex(item => item.id === id);
  return i >= 0 ? i : reject(code, message);
}

export const bandIndex = (doc: ReportDocument, id: string) => indexById(doc.bands, id, 'missing-band', `Onbekende band '${id}'`);
export const datasetIndex = (doc: ReportDocument, id: string) =>
  indexById(doc.datasets, id, 'missing-dataset', `Onbekende dataset '${id}'`);
export const parameterIndex = (doc: ReportDocument, id: string) =>
  indexById(doc.parameters, id, 'missing-parameter', `Onbekende parameter '${id}'`);
export const relationIndex = (doc: ReportDocument, id: string) =>
  indexById(doc.relations, id, 'missing-relation', `Onbekende relatie '${id}'`);
export const formulaIndex = (doc: ReportDocument, id: string) =>
  indexById(doc.expressions, id, 'missing-expression', `Onbekende formule '${id}'`);
export const styleIndex = (doc: ReportDocument, id: string) => indexById(doc.styles, id, 'missing-style', `Onbekende stijl '${id}'`);

/** Every element of the document by id. */
export function elementIndex(doc: ReportDocument): Map<string, ElementAt> {
  const found = new Map<string, ElementAt>();
  doc.bands.forEach((band, bandIndex) => band.elements.forEach((element, elementIndex) => {
    found.set(element.id, { bandIndex, elementIndex, element });
  }));
  return found;
}

export function findElement(index: Map<string, ElementAt>, id: string): ElementAt {
  return index.get(id) ?? reject('missing-element', `Onbekend element '${id}'`);
}
