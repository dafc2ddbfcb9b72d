// New elements as command data: what a toolbox click, a toolbox drop, a field drop or a formula drop adds
// and where. A document without bands first gets a report header of 80 px; positions are clamped into the
// page width and the target band's height with the default size of the kind.

import { createBand, createElement, marginPx, type Band, type ElementKind, type ReportDocument, type ReportElement } from '../../model';
import { withStartingProps } from '../inspector/chart/startingProps';
import { pageGeometry } from './geometry';
import { placeAt, placeCentred } from './selecting';
import type { CanvasCommand, Point } from './types';

/** What is being added: an element kind, a dataset field or a formula (both become texts). */
export type AddSource =
  | { kind: ElementKind }
  | { field: { dataset: string; field: string } }
  | { formula: string };

export interface AddPlan {
  commands: CanvasCommand[];
  bandId: string;
  element: ReportElement;
}

const NEW_HEADER_HEIGHT = 80;

/** The kind a source creates; fields and formulas become text elements. */
export const sourceKind = (source: AddSource): ElementKind => ('kind' in source ? source.kind : 'text');

function newElement(source: AddSource, at: Point): ReportElement {
  const made = createElement(sourceKind(source), at);
  if (!made.ok) throw new Error(made.error.message); // kinds come from the registry's own list
  const element = made.value;
  if ('field' in source) return { ...element, props: { ...element.props, text: `{${source.field.field}}` } } as ReportElement;
  if ('formula' in source) return { ...element, props: { ...element.props, text: `{@${source.formula}}` } } as ReportElement;
  return element;
}

/** The band a click adds to: the active band, else the first; a new report header when there is none. */
function clickTarget(doc: ReportDocument, activeBandId: string | undefined): { band: Band; created: boolean } {
  const band = doc.bands.find(b => b.id === activeBandId) ?? doc.bands[0];
  return band ? { band, created: false } : { band: createBand('report-header', NEW_HEADER_HEIGHT), created: true };
}

function plan(band: Band, created: boolean, element: ReportElement, mergeKey: string): AddPlan {
  const label = 'history.addElement';
  const commands: CanvasCommand[] = [];
  // The new header and the element share one undo step.
  if (created) commands.push({ name: 'band.add', args: { band, index: 0 }, label, mergeKey });
  // A chart is useless cut off, and a footer is often lower than one: the band grows to hold it, in the same step.
  else if (element.kind === 'chart' && element.y + element.h > band.height) {
    commands.push({ name: 'band.update', args: { bandId: band.id, patch: { height: element.y + element.h } }, label, mergeKey });
  }
  commands.push({ name: 'element.add', args: { bandId: band.id, element }, label, mergeKey });
  return { commands, bandId: band.id, element };
}

/**
 * A toolbox click: the element is centred on `viewportCenter` (page pixels) within its band, or placed at
 * (12, 12) when no centre is known.
 */
export function clickAddPlan(doc: ReportDocument, source: AddSource, activeBandId: string | undefined,
  viewportCenter: Point | undefined, mergeKey: string): AddPlan {
  const { band, created } = clickTarget(doc, activeBandId);
  const geometry = pageGeometry(doc);
  // A new header is the first band, so it starts at the top margin.
  const bandTop = geometry.bands.find(b => b.id === band.id)?.rect.y ?? marginPx(doc.page, 'top');
  const centre = viewportCenter && { x: viewportCenter.x - marginPx(doc.page, 'left'), y: viewportCenter.y - bandTop };
  const at = placeCentred(sourceKind(source), centre, geometry.page.w, band.height);
  return plan(band, created, withStartingProps(doc, band, newElement(source, at)), mergeKey);
}

/** A drop on `band` at `corner` (relative to the band area's left and the band's top). */
export function dropAddPlan(doc: ReportDocument, source: AddSource, band: Band, corner: Point, mergeKey: string): AddPlan {
  const at = placeAt(sourceKind(source), corner, pageGeometry(doc).page.w, band.height);
  return plan(band, false, withStartingProps(doc, band, newElement(source, at)), mergeKey);
}
