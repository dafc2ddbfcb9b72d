// The structure of a schema-4 document as valibot schemas: types, enumerations, ranges, required members
// and defaults. Objects drop the members they do not name; row maps keep every key.

import * as v from 'valibot';
import { isSafeAssetId } from './assetIds';

const SAFE_IDENTIFIER = /^[A-Za-z_][A-Za-z0-9_]*$/;
const TIMESTAMP = /^(\d{4})-(\d{2})-(\d{2})T([01]\d|2[0-3]):[0-5]\d:[0-5]\d(\.\d+)?Z$/;

function isCalendarDate(text: string): boolean {
  const m = TIMESTAMP.exec(text);
  if (!m) return false;
  const [year, month, day] = [Number(m[1]), Number(m[2]), Number(m[3])];
  const date = new Date(Date.UTC(year, month - 1, day));
  return date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
}

const num = v.pipe(v.number(), v.finite());
const idText = v.pipe(v.string(), v.minLength(1, 'mag niet leeg zijn'));
const safeIdentifier = v.pipe(v.string(), v.regex(SAFE_IDENTIFIER, 'Veilige identifier verwacht ([A-Za-z_][A-Za-z0-9_]*)'));
const timestamp = v.pipe(v.string(), v.check(isCalendarDate, 'ISO-8601 UTC-tijdstip verwacht'));
const nonEmpty = v.pipe(v.string(), v.minLength(1, 'mag niet leeg zijn'));
const positive = v.pipe(num, v.gtValue(0, 'moet groter dan 0 zijn'));
const nonNegative = v.pipe(num, v.minValue(0, 'mag niet negatief zijn'));
const fontFamily = v.picklist(['Arial', 'Times New Roman', 'Courier New']);
const valueType = v.picklist(['string', 'number', 'date', 'boolean']);

// A hand-written check: rows hold most of the cells of a document, and a union of four schemas per cell
// is needlessly slow there.
const isScalar = (x: unknown) =>
  x === null || typeof x === 'string' || typeof x === 'boolean' || (typeof x === 'number' && Number.isFinite(x));
const scalar = v.custom<string | number | boolean | null>(isScalar, 'scalar verwacht (tekst, getal, boolean of null)');

const isMap = (x: unknown) => typeof x === 'object' && x !== null && !Array.isArray(x);
const rowSchema = v.pipe(v.custom<Record<string, unknown>>(isMap, 'rij moet een object zijn'), v.record(v.string(), scalar));

export const styleEntries = {
  fontFamily: v.optional(fontFamily),
  fontSize: v.optional(positive),
  bold: v.optional(v.boolean()),
  italic: v.optional(v.boolean()),
  underline: v.optional(v.boolean()),
  color: v.optional(v.string()),
  background: v.optional(v.string()),
  halign: v.optional(v.picklist(['left', 'center', 'right'])),
  valign: v.optional(v.picklist(['top', 'middle', 'bottom'])),
  borderWidth: v.optional(num),
  borderColor: v.optional(v.string()),
  borderRadius: v.optional(num),
  padding: v.optional(num),
  lineHeight: v.optional(num),
};

export const styleSchema = v.object(styleEntries);
const namedStyleSchema = v.object({ id: idText, name: idText, ...styleEntries });
const styleRefSchema = v.union([v.string(), styleSchema]);

export const watermarkSchema = v.object({
  text: nonEmpty,
  fontFamily: v.optional(fontFamily),
  fontSize: v.optional(positive),
  bold: v.optional(v.boolean()),
  italic: v.optional(v.boolean()),
  color: v.optional(v.string()),
  opacity: v.optional(v.pipe(num, v.minValue(0), v.maxValue(1))),
  rotation: v.optional(v.pipe(num, v.minValue(-180), v.maxValue(180))),
  placement: v.optional(v.picklist(['behind', 'front'])),
});

const pageSchema = v.object({
  format: v.picklist(['a4', 'a5', 'letter', 'custom']),
  orientation: v.picklist(['portrait', 'landscape']),
  widthMm: v.optional(num),
  heightMm: v.optional(num),
  margins: v.object({ top: nonNegative, right: nonNegative, bottom: nonNegative, left: nonNegative }),
  unit: v.picklist(['mm', 'px']),
  watermark: v.optional(watermarkSchema),
});

const metaSchema = v.object({
  name: idText,
  description: v.optional(v.string()),
  author: v.optional(v.string()),
  createdAt: timestamp,
  updatedAt: timestamp,
});

const parameterSchema = v.object({
  id: idText,
  name: safeIdentifier,
  label: v.optional(v.string()),
  type: valueType,
  defaultValue: v.optional(scalar),
  required: v.optional(v.boolean(), false),
});

const fieldSchema = v.object({ id: idText, label: v.optional(v.string()), type: valueType });

const sourceSchema = v.variant('kind', [
  v.object({
    kind: v.literal('csv'),
    delimiter: v.picklist([',', ';', '\t']),
    hasHeader: v.literal(true),
    path: v.optional(v.string()),
  }),
  v.object({ kind: v.literal('json'), rootPath: v.optional(v.string()) }),
  v.object({
    kind: v.literal('rest'),
    baseUrl: v.pipe(v.string(), v.url('absolute URL verwacht')),
    auth: v.picklist(['none', 'basic', 'bearer', 'header']),
    authHeaderName: v.optional(v.string()),
    credential: v.optional(v.string()),
    rootPath: v.optional(v.string()),
    paging: v.picklist(['none', 'offset', 'page']),
  }),
  v.object({
    kind: v.literal('sql'),
    connection: idText,
    query: nonEmpty,
    params: v.optional(v.array(safeIdentifier)),
  }),
]);

const datasetSchema = v.object({
  id: idText,
  name: idText,
  kind: v.picklist(['csv', 'json', 'manual', 'rest', 'sql']),
  fields: v.array(fieldSchema),
  rows: v.array(rowSchema),
  fetchedAt: v.optional(timestamp),
  source: v.optional(sourceSchema),
});

const relationSchema = v.object({
  id: idText,
  kind: v.literal('master-detail'),
  parent: idText,
  child: idText,
  parentKey: idText,
  childKey: idText,
});

export const formulaSchema = v.object({ id: idText, name: safeIdentifier, src: nonEmpty });

const assetId = v.pipe(
  v.string(),
  v.check(isSafeAssetId, "asset-id: letters, cijfers, '-', '_' en '.' (niet vooraan), hoogstens 64 tekens"),
);

const assetSchema = v.object({
  id: assetId,
  mime: idText,
  name: v.optional(v.string()),
  width: v.optional(num),
  height: v.optional(num),
  data: v.optional(v.string()),
});

export const conditionSchema = v.object({ when: nonEmpty, style: styleSchema });

export const propsSchemas = {
  text: v.object({
    text: v.optional(v.string()),
    wrap: v.optional(v.boolean(), true),
    canGrow: v.optional(v.boolean(), false),
  }),
  image: v.object({ assetId: idText, fit: v.picklist(['contain', 'cover', 'fill', 'none']) }),
  barcode: v.object({
    value: nonEmpty,
    symbology: v.picklist(['code128', 'ean13', 'code39', 'qr']),
    module: v.optional(positive, 2),
    quietZone: v.optional(nonNegative, 2),
    showText: v.optional(v.boolean(), false),
  }),
  line: v.object({ thickness: positive, dash: v.optional(v.array(num)) }),
  shape: v.object({
    shape: v.picklist(['rect', 'ellipse']),
    fill: v.optional(v.string()),
    stroke: v.optional(v.string()),
    strokeWidth: v.optional(num),
    radius: v.optional(num),
  }),
  chart: v.object({
    chartType: v.picklist(['bar', 'line', 'area', 'pie', 'doughnut']),
    category: v.string(),
    series: v.array(v.object({
      value: v.string(),
      aggregate: v.picklist(['sum', 'avg', 'count', 'min', 'max']),
      label: v.optional(v.string()),
      color: v.optional(v.string()),
    })),
    dataset: v.optional(v.string()),
    orientation: v.optional(v.picklist(['vertical', 'horizontal'])),
    stacked: v.optional(v.boolean()),
    markers: v.optional(v.boolean()),
    sort: v.optional(v.picklist(['none', 'category', 'value'])),
    topN: v.optional(v.pipe(num, v.integer('geheel getal verwacht'), v.minValue(0, 'moet minstens 0 zijn'))),
    title: v.optional(v.string()),
    legend: v.optional(v.picklist(['none', 'top', 'bottom', 'right'])),
    xTitle: v.optional(v.string()),
    yTitle: v.optional(v.string()),
    gridlines: v.optional(v.boolean()),
    valueLabels: v.optional(v.boolean()),
    decimals: v.optional(v.pipe(num, v.integer('geheel getal verwacht'), v.minValue(0, 'moet minstens 0 zijn'))),
  }),
};

const elementEntries = {
  id: idText,
  name: v.optional(v.string()),
  x: num,
  y: num,
  w: positive,
  h: positive,
  visible: v.optional(v.boolean(), true),
  locked: v.optional(v.boolean(), false),
  style: v.optional(styleRefSchema),
  binding: v.optional(v.object({ dataset: v.optional(v.string()), field: idText })),
  conditions: v.optional(v.array(conditionSchema)),
};

const elementSchema = v.variant('kind', [
  v.object({ ...elementEntries, kind: v.literal('text'), props: propsSchemas.text }),
  v.object({ ...elementEntries, kind: v.literal('image'), props: propsSchemas.image }),
  v.object({ ...elementEntries, kind: v.literal('barcode'), props: propsSchemas.barcode }),
  v.object({ ...elementEntries, w: nonNegative, h: nonNegative, kind: v.literal('line'), props: propsSchemas.line }),
  v.object({ ...elementEntries, kind: v.literal('shape'), props: propsSchemas.shape }),
  v.object({ ...elementEntries, kind: v.literal('chart'), props: propsSchemas.chart }),
], 'onbekend element-kind');

const bandSchema = v.object({
  id: idText,
  type: v.picklist(['report-header', 'report-footer', 'page-header', 'page-footer', 'group-header', 'group-footer', 'detail']),
  height: positive,
  visible: v.optional(v.boolean(), true),
  keepTogether: v.optional(v.boolean(), false),
  pageBreakBefore: v.optional(v.boolean(), false),
  pageBreakAfter: v.optional(v.boolean(), false),
  dataset: v.optional(v.string()),
  group: v.optional(v.object({
    level: v.pipe(num, v.integer('geheel getal verwacht'), v.minValue(1, 'moet minstens 1 zijn')),
    by: idText,
    pairId: idText,
    sort: v.optional(v.picklist(['none', 'asc', 'desc'])),
  })),
  style: v.optional(styleRefSchema),
  elements: v.array(elementSchema),
  printWhen: v.optional(v.string()),
});

export const documentSchema = v.object({
  schemaVersion: v.literal(4, 'schemaVersion 4 verwacht'),
  meta: metaSchema,
  page: pageSchema,
  locale: v.optional(v.picklist(['nl-NL', 'en-GB', 'fr-FR'])),
  parameters: v.array(parameterSchema),
  datasets: v.array(datasetSchema),
  relations: v.array(relationSchema),
  expressions: v.optional(v.array(formulaSchema), () => []),
  styles: v.array(namedStyleSchema),
  assets: v.array(assetSchema),
  bands: v.array(bandSchema),
});

/** The Dutch reason of a structural issue whose schema names no message of its own. */
export function structuralReason(issue: v.BaseIssue<unknown>): string {
  if (issue.kind === 'schema' && issue.received === 'undefined') return 'ontbreekt';
  if (issue.kind === 'schema') return `verwacht ${issue.expected ?? '?'}, kreeg ${issue.received}`;
  return `ongeldige waarde: verwacht ${issue.expected ?? '?'}, kreeg ${issue.received}`;
}
