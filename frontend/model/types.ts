// The report document at schema version 4, as every area of the front end sees it after loading.
// Geometry is in CSS pixels (96 per inch), page sizes in millimetres, margins in the page's unit.

export const SCHEMA_VERSION = 4;

export type Scalar = string | number | boolean | null;
export type FontFamily = 'Arial' | 'Times New Roman' | 'Courier New';
export type ValueType = 'string' | 'number' | 'date' | 'boolean';

export interface Meta {
  name: string;
  description?: string;
  author?: string;
  createdAt: string;
  updatedAt: string;
}

export type PageFormat = 'a4' | 'a5' | 'letter' | 'custom';
export type PageUnit = 'mm' | 'px';

export interface Margins {
  top: number;
  right: number;
  bottom: number;
  left: number;
}

export interface Watermark {
  text: string;
  fontFamily?: FontFamily;
  fontSize?: number;
  bold?: boolean;
  italic?: boolean;
  color?: string;
  opacity?: number;
  rotation?: number;
  placement?: 'behind' | 'front';
}

export interface Page {
  format: PageFormat;
  orientation: 'portrait' | 'landscape';
  widthMm?: number;
  heightMm?: number;
  margins: Margins;
  unit: PageUnit;
  watermark?: Watermark;
}

export type HAlign = 'left' | 'center' | 'right';
export type VAlign = 'top' | 'middle' | 'bottom';

/** A partial style; absent members fall back to the layout engine's defaults. */
export interface Style {
  fontFamily?: FontFamily;
  fontSize?: number;
  bold?: boolean;
  italic?: boolean;
  underline?: boolean;
  color?: string;
  background?: string;
  halign?: HAlign;
  valign?: VAlign;
  borderWidth?: number;
  borderColor?: string;
  borderRadius?: number;
  padding?: number;
  lineHeight?: number;
}

export type StyleMember = keyof Style;

export interface NamedStyle extends Style {
  id: string;
  name: string;
}

/** The id of a named style, or an inline style. */
export type StyleRef = string | Style;

export interface Parameter {
  id: string;
  name: string;
  label?: string;
  type: ValueType;
  defaultValue?: Scalar;
  required: boolean;
}

export interface Field {
  id: string;
  label?: string;
  type: ValueType;
}

/** Field id to cell; keys that are no field ids are kept. */
export type Row = Record<string, Scalar>;

export interface CsvSource {
  kind: 'csv';
  delimiter: ',' | ';' | '\t';
  hasHeader: true;
  path?: string;
}

export interface JsonSource {
  kind: 'json';
  rootPath?: string;
}

export interface RestSource {
  kind: 'rest';
  baseUrl: string;
  auth: 'none' | 'basic' | 'bearer' | 'header';
  authHeaderName?: string;
  /** Only ever present on input; loading removes it. */
  credential?: string;
  rootPath?: string;
  paging: 'none' | 'offset' | 'page';
}

/** A query on a connection the shell keeps by name; the report's parameters are bound as :name. */
export interface SqlSource {
  kind: 'sql';
  connection: string;
  query: string;
  /** The report parameters the query refers to. */
  params?: string[];
}

export type DataSource = CsvSource | JsonSource | RestSource | SqlSource;
export type DatasetKind = 'csv' | 'json' | 'manual' | 'rest' | 'sql';

export interface Dataset {
  id: string;
  name: string;
  kind: DatasetKind;
  fields: Field[];
  rows: Row[];
  fetchedAt?: string;
  source?: DataSource;
}

export interface Relation {
  id: string;
  kind: 'master-detail';
  parent: string;
  child: string;
  parentKey: string;
  childKey: string;
}

export interface Formula {
  id: string;
  name: string;
  src: string;
}

export interface Asset {
  id: string;
  mime: string;
  name?: string;
  width?: number;
  height?: number;
  /** The bytes in standard Base64; absent for a placeholder. */
  data?: string;
}

export interface Condition {
  when: string;
  style: Style;
}

export interface Binding {
  dataset?: string;
  field: string;
}

export interface TextProps {
  text?: string;
  wrap: boolean;
  canGrow: boolean;
}

export interface ImageProps {
  assetId: string;
  fit: 'contain' | 'cover' | 'fill' | 'none';
}

export type Symbology = 'code128' | 'ean13' | 'code39' | 'qr';

export interface BarcodeProps {
  value: string;
  symbology: Symbology;
  module: number;
  quietZone: number;
  showText: boolean;
}

export interface LineProps {
  thickness: number;
  dash?: number[];
}

export interface ShapeProps {
  shape: 'rect' | 'ellipse';
  fill?: string;
  stroke?: string;
  strokeWidth?: number;
  radius?: number;
}

export type ChartType = 'bar' | 'line' | 'area' | 'pie' | 'doughnut';

/** How a series folds the values of the rows that fall into one category. */
export type ChartAggregate = 'sum' | 'avg' | 'count' | 'min' | 'max';

export interface ChartSeries {
  /** An expression evaluated per row in scope; its values are folded per category. */
  value: string;
  aggregate: ChartAggregate;
  /** The legend's text; absent: the value expression. */
  label?: string;
  /** A colour; absent: the palette's colour for the series' position. */
  color?: string;
}

/**
 * A chart over the rows in scope: the whole dataset in the report header or footer, the group's rows in a
 * group header or footer, the row itself in the detail band. Every look member is optional; absent means
 * the default written beside it.
 */
export interface ChartProps {
  chartType: ChartType;
  /** An expression evaluated per row: the category the row counts towards. */
  category: string;
  series: ChartSeries[];
  /** The dataset whose rows are in scope; absent: the band's dataset. */
  dataset?: string;
  /** Bars only; absent: 'vertical'. */
  orientation?: 'vertical' | 'horizontal';
  /** Bars and areas: series stacked instead of side by side; absent: false. */
  stacked?: boolean;
  /** Lines: a marker on every point; absent: false. */
  markers?: boolean;
  /** Category order; absent: 'none' (as the rows bring them). 'value' is the first series, largest first. */
  sort?: 'none' | 'category' | 'value';
  /** Keeps the N largest categories by the first series and folds the rest into one "other"; absent or 0: all. */
  topN?: number;
  title?: string;
  /** Absent: 'bottom'. */
  legend?: 'none' | 'top' | 'bottom' | 'right';
  xTitle?: string;
  yTitle?: string;
  /** Absent: true. */
  gridlines?: boolean;
  /** Absent: false. */
  valueLabels?: boolean;
  /** Decimals of the axis and value labels, written in the report's locale; absent: as few as the ticks need. */
  decimals?: number;
}

export interface PropsByKind {
  text: TextProps;
  image: ImageProps;
  barcode: BarcodeProps;
  line: LineProps;
  shape: ShapeProps;
  chart: ChartProps;
}

export type ElementKind = keyof PropsByKind;

export interface ElementBase {
  id: string;
  name?: string;
  x: number;
  y: number;
  w: number;
  h: number;
  visible: boolean;
  locked: boolean;
  style?: StyleRef;
  binding?: Binding;
  conditions?: Condition[];
}

export type ElementOf<K extends ElementKind> = ElementBase & { kind: K; props: PropsByKind[K] };

export type TextElement = ElementOf<'text'>;
export type ImageElement = ElementOf<'image'>;
export type BarcodeElement = ElementOf<'barcode'>;
export type LineElement = ElementOf<'line'>;
export type ShapeElement = ElementOf<'shape'>;
export type ChartElement = ElementOf<'chart'>;
export type ReportElement = TextElement | ImageElement | BarcodeElement | LineElement | ShapeElement | ChartElement;

export type CoreBandType = 'report-header' | 'page-header' | 'detail' | 'page-footer' | 'report-footer';
export type BandType = CoreBandType | 'group-header' | 'group-footer';

/** The order of a level's groups: by key ascending or descending, or the data's order ("none", or absent). */
export type GroupSort = 'none' | 'asc' | 'desc';

export interface Group {
  level: number;
  /** An expression. */
  by: string;
  pairId: string;
  sort?: GroupSort;
}

export interface Band {
  id: string;
  type: BandType;
  height: number;
  visible: boolean;
  keepTogether: boolean;
  pageBreakBefore: boolean;
  pageBreakAfter: boolean;
  dataset?: string;
  group?: Group;
  style?: StyleRef;
  elements: ReportElement[];
  printWhen?: string;
}

export type ReportLocale = 'nl-NL' | 'en-GB' | 'fr-FR';

export interface ReportDocument {
  schemaVersion: 4;
  meta: Meta;
  page: Page;
  /** How numbers are written where a format asks for the report's locale; absent: 1234.5. */
  locale?: ReportLocale;
  parameters: Parameter[];
  datasets: Dataset[];
  relations: Relation[];
  expressions: Formula[];
  styles: NamedStyle[];
  assets: Asset[];
  bands: Band[];
}

/** The band types that every report has, and of which there is at most one. */
export const CORE_BAND_TYPES: readonly CoreBandType[] = [
  'report-header', 'page-header', 'detail', 'page-footer', 'report-footer',
];

export function isCoreBandType(type: string): type is CoreBandType {
  return (CORE_BAND_TYPES as readonly string[]).includes(type);
}
