// Lenient checks of the shell's answers: the listed members must have their types, anything else is
// ignored. Each check is a type guard, so a passing answer is used as it came.

import type {
  CellValue, DatasetSummary, EditorState, FieldEntry, Job, JobDatasetEntry, LastOpened, NativePdfAnswer, OkAnswer, PathAnswer,
  PingAnswer, Prefs, ProxyAnswer, ReportItem, Row, ShellDataset, SqlConnectionInfo, SqlQueryAnswer,
} from './types';

export type Shape<T> = (value: unknown) => value is T;

type Plain = Record<string, unknown>;

export const isObject = (value: unknown): value is Plain =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const isString = (value: unknown): value is string => typeof value === 'string';
const isInteger = (value: unknown): value is number => Number.isInteger(value);
const isOneOf = <T extends string>(options: readonly T[]) => (value: unknown): value is T =>
  typeof value === 'string' && (options as readonly string[]).includes(value);
const optional = (check: (value: unknown) => boolean) => (value: unknown) => value === undefined || check(value);
const arrayOf = <T>(check: Shape<T>): Shape<T[]> => (value: unknown): value is T[] =>
  Array.isArray(value) && value.every(check);

const FIELD_TYPES = ['string', 'number', 'date', 'boolean'] as const;
export const THEMES = ['light', 'dark', 'system'] as const;
export const LOCALES = ['nl', 'en', 'fr'] as const;
export const isTheme = isOneOf(THEMES);
export const isLocale = isOneOf(LOCALES);

const isCell = (value: unknown): value is CellValue =>
  value === null || typeof value === 'string' || typeof value === 'number' || typeof value === 'boolean';

const isField: Shape<FieldEntry> = (value): value is FieldEntry =>
  isObject(value) && isString(value.id) && optional(isString)(value.label) && isOneOf(FIELD_TYPES)(value.type);

const isRow: Shape<Row> = (value): value is Row => isObject(value) && Object.values(value).every(isCell);

export const isPing: Shape<PingAnswer> = (value): value is PingAnswer =>
  isObject(value) && value.ok === true && value.app === 'Corvana' && isString(value.version);

export const isOk: Shape<OkAnswer> = (value): value is OkAnswer => isObject(value) && value.ok === true;

export const isPathAnswer: Shape<PathAnswer> = (value): value is PathAnswer =>
  isObject(value) && value.ok === true && isString(value.path);

export const isNativePdfAnswer: Shape<NativePdfAnswer> = (value): value is NativePdfAnswer =>
  isPathAnswer(value) && optional(isInteger)((value as unknown as Plain).pages)
  && optional(arrayOf(isString))((value as unknown as Plain).warnings);

export const isDatasetSummary: Shape<DatasetSummary> = (value): value is DatasetSummary =>
  isObject(value) && isString(value.id) && isString(value.name) && isInteger(value.rowCount) && arrayOf(isField)(value.fields);

export const isDataset: Shape<ShellDataset> = (value): value is ShellDataset =>
  isDatasetSummary(value) && arrayOf(isRow)((value as unknown as Plain).rows);

export const isDatasetList = arrayOf(isDatasetSummary);

export const isReportItem: Shape<ReportItem> = (value): value is ReportItem =>
  isObject(value) && isString(value.id) && isString(value.name) && isString(value.modifiedAt)
  && isInteger(value.sizeBytes) && value.sizeBytes >= 0;

export const isReportList = arrayOf(isReportItem);

export const isLastOpened: Shape<LastOpened> = (value): value is LastOpened =>
  isObject(value) && (value.name === null || isString(value.name)) && (value.doc === null || isObject(value.doc));

export const isProxyAnswer: Shape<ProxyAnswer> = (value): value is ProxyAnswer =>
  isObject(value) && isInteger(value.status) && isObject(value.headers) && Object.values(value.headers).every(isString)
  && isString(value.body) && isOneOf(['utf8', 'base64'] as const)(value.encoding);

const isInlineEntry = (value: Plain) =>
  isInteger(value.rowCount) && arrayOf(isField)(value.fields) && arrayOf(isRow)(value.rows);

const isJobDataset: Shape<JobDatasetEntry> = (value): value is JobDatasetEntry =>
  isObject(value) && isString(value.id) && isString(value.name) && (isString(value.ref) || isInlineEntry(value));

export const isJob: Shape<Job> = (value): value is Job => {
  if (!isObject(value)) return false;
  // Exactly one source of the document, as the shell demands when the job is posted.
  const sources = (isString(value.reportId) ? 1 : 0) + (isObject(value.doc) ? 1 : 0);
  const strayReportId = value.reportId !== undefined && !isString(value.reportId);
  const strayDoc = value.doc !== undefined && !isObject(value.doc);
  return isString(value.id) && isOneOf(['viewer', 'designer-locked'] as const)(value.mode) && sources === 1
    && !strayReportId && !strayDoc && arrayOf(isJobDataset)(value.datasets)
    && isObject(value.params) && Object.values(value.params).every(isCell);
};

export const isPendingJob: Shape<{ job: Job | null }> = (value): value is { job: Job | null } =>
  isObject(value) && (value.job === null || isJob(value.job));

export const isPrefs: Shape<Prefs> = (value): value is Prefs =>
  isObject(value) && optional(isTheme)(value.theme) && optional(isLocale)(value.locale)
  && optional(isInteger)(value.railLeftWidth) && optional(isInteger)(value.railRightWidth)
  && optional(v => typeof v === 'boolean')(value.railLeftCollapsed)
  && optional(v => typeof v === 'boolean')(value.railRightCollapsed);

export const isEditorState: Shape<EditorState> = (value): value is EditorState =>
  isObject(value) && isString(value.name) && typeof value.dirty === 'boolean';

export const isAnyObject: Shape<Record<string, unknown>> = isObject;

const isConnection: Shape<SqlConnectionInfo> = (value): value is SqlConnectionInfo =>
  isObject(value) && isString(value.name)
  && ((value.kind === 'sqlite' && isString(value.path))
    || (value.kind === 'postgres' && isString(value.host) && isInteger(value.port) && isString(value.database) && isString(value.user)));

export const isConnectionList = arrayOf(isConnection);

export const isQueryAnswer: Shape<SqlQueryAnswer> = (value): value is SqlQueryAnswer =>
  isObject(value) && arrayOf(isField)(value.fields) && arrayOf(isRow)(value.rows) && typeof value.truncated === 'boolean'
  && arrayOf(isString)(value.notes);
