// Compact builders for the template documents: a document with fixed dates, bands, manual datasets
// written as tuples, and an element factory per document that numbers its ids, so every element id is
// unique in its document and the same sources always give the same files.

import { encodeBarcode } from '../../engine/barcode';
import type {
  Band, BandType, BarcodeProps, Binding, ChartProps, Condition, Dataset, ElementBase, Field, Page, ReportDocument, ReportElement,
  Scalar, ShapeProps, StyleRef, Symbology, ValueType,
} from '../../model/types';

/** Every template was created and last changed at the same instant. */
export const CREATED = '2025-01-15T10:00:00Z';

export type DocumentParts = Omit<ReportDocument, 'schemaVersion' | 'meta' | 'relations' | 'expressions' | 'styles' | 'assets' | 'parameters'>
  & Partial<Pick<ReportDocument, 'relations' | 'expressions' | 'styles' | 'assets' | 'parameters'>>
  & { name: string; description: string };

export function report({ name, description, ...parts }: DocumentParts): ReportDocument {
  return {
    schemaVersion: 4,
    meta: { name, description, author: 'Corvana', createdAt: CREATED, updatedAt: CREATED },
    page: parts.page, locale: 'nl-NL', parameters: parts.parameters ?? [], datasets: parts.datasets, relations: parts.relations ?? [],
    expressions: parts.expressions ?? [], styles: parts.styles ?? [], assets: parts.assets ?? [], bands: parts.bands,
  };
}

/** A page in millimetres with equal margins. */
export function page(format: Page['format'], orientation: Page['orientation'], margin: number, custom?: { widthMm: number; heightMm: number }): Page {
  return { format, orientation, ...custom, margins: { top: margin, right: margin, bottom: margin, left: margin }, unit: 'mm' };
}

export function band(id: string, type: BandType, height: number, elements: ReportElement[], extra: Partial<Band> = {}): Band {
  return { id, type, height, visible: true, keepTogether: false, pageBreakBefore: false, pageBreakAfter: false, ...extra, elements };
}

/** A band that is present but not printed, such as an unused page header. */
export function hiddenBand(id: string, type: BandType, height = 32): Band {
  return band(id, type, height, [], { visible: false });
}

/** A group header and footer sharing their pair id, level and key expression. */
export function groupBands(pairId: string, level: number, by: string,
  header: { height: number; elements: ReportElement[]; extra?: Partial<Band> },
  footer: { height: number; elements: ReportElement[]; extra?: Partial<Band> }): [Band, Band] {
  const group = { level, by, pairId };
  return [
    band(`${pairId}-header`, 'group-header', header.height, header.elements, { ...header.extra, group }),
    band(`${pairId}-footer`, 'group-footer', footer.height, footer.elements, { ...footer.extra, group }),
  ];
}

/** A manual dataset whose rows are given as tuples in field order. */
export function manualDataset(id: string, name: string, fields: [string, ValueType, string][], rows: Scalar[][]): Dataset {
  const fieldList: Field[] = fields.map(([fieldId, type, label]) => ({ id: fieldId, label, type }));
  return {
    id, name, kind: 'manual', fields: fieldList,
    rows: rows.map((row) => Object.fromEntries(fields.map(([fieldId], i) => [fieldId, row[i] ?? null]))),
  };
}

/** The width of a barcode image in pixels, so that an element shows it without stretching sideways. */
export function symbolWidth(symbology: Symbology, sample: string, module: number, quietZone: number): number {
  const symbol = encodeBarcode(symbology, sample);
  if (!symbol.ok) throw new Error(`template: '${sample}' is no ${symbology} value`);
  return (symbol.value.cols + 2 * quietZone) * module;
}

/** A template that prints an amount in euros as the report's locale writes it: "€ 1.250,00" in Dutch. */
export function euro(expression: string): string {
  return `€ {formatNumber(${expression}, 2, 'report')}`;
}

export interface ElementOptions {
  style?: StyleRef;
  conditions?: Condition[];
  binding?: Binding;
  name?: string;
}

type Box = [x: number, y: number, w: number, h: number];

function withOptions(base: Omit<ElementBase, 'style' | 'conditions' | 'binding' | 'name'>, options: ElementOptions): ElementBase {
  const element: ElementBase = { ...base };
  if (options.name !== undefined) element.name = options.name;
  if (options.style !== undefined) element.style = options.style;
  if (options.binding !== undefined) element.binding = options.binding;
  if (options.conditions !== undefined) element.conditions = options.conditions;
  return element;
}

/** The element makers of one document; ids run "text-1", "text-2", … per kind. */
export function elementMaker() {
  const counts = new Map<string, number>();
  const base = (kind: string, [x, y, w, h]: Box, options: ElementOptions) => {
    counts.set(kind, (counts.get(kind) ?? 0) + 1);
    return withOptions({ id: `${kind}-${counts.get(kind)}`, x, y, w, h, visible: true, locked: false }, options);
  };
  return {
    text: (box: Box, text: string, options: ElementOptions & { canGrow?: boolean; wrap?: boolean } = {}): ReportElement =>
      ({ ...base('text', box, options), kind: 'text', props: { text, wrap: options.wrap ?? true, canGrow: options.canGrow ?? false } }),
    image: (box: Box, assetId: string, fit: 'contain' | 'cover' | 'fill' | 'none' = 'contain'): ReportElement =>
      ({ ...base('image', box, {}), kind: 'image', props: { assetId, fit } }),
    // A linear symbol is stretched to its box, quiet zone included, so it gets none of its own: the
    // layout leaves the free space beside it instead. A QR symbol keeps its four modules.
    barcode: (box: Box, value: string, symbology: Symbology, props: Partial<BarcodeProps> = {}, options: ElementOptions = {}): ReportElement =>
      ({ ...base('barcode', box, options), kind: 'barcode', props: { value, symbology, module: 2, quietZone: symbology === 'qr' ? 4 : 0, showText: false, ...props } }),
    line: (box: Box, thickness: number, options: ElementOptions & { dash?: number[] } = {}): ReportElement =>
      ({ ...base('line', box, options), kind: 'line', props: options.dash ? { thickness, dash: options.dash } : { thickness } }),
    shape: (box: Box, props: Omit<ShapeProps, 'shape'> & { shape?: ShapeProps['shape'] }, options: ElementOptions = {}): ReportElement =>
      ({ ...base('shape', box, options), kind: 'shape', props: { shape: 'rect', ...props } }),
    chart: (box: Box, props: ChartProps, options: ElementOptions = {}): ReportElement =>
      ({ ...base('chart', box, options), kind: 'chart', props }),
  };
}

/** The bands of a label sheet: the detail band alone prints, one row per page; the core bands stay hidden. */
export function labelBands(detail: Band): Band[] {
  return [
    hiddenBand('band-report-header', 'report-header', 40), hiddenBand('band-page-header', 'page-header'),
    { ...detail, pageBreakAfter: true },
    hiddenBand('band-page-footer', 'page-footer'), hiddenBand('band-report-footer', 'report-footer', 40),
  ];
}
