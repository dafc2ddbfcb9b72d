// The shapes the shell client speaks: its result, the answers of the shell's endpoints as the client has
// checked them, and the client's methods.

/** Why a client call failed: the request never got an answer, the answer was an error, or it was malformed. */
export type ClientErrorCode = 'network' | 'http' | 'invalid-response';

export interface ClientError {
  code: ClientErrorCode;
  status?: number;
  message: string;
}

/** What every client call resolves to; expected failures never reject. */
export type ClientResult<T> = { ok: true; data: T } | { ok: false; error: ClientError };

export type FetchFn = (input: string, init?: RequestInit) => Promise<Response>;

export interface PingAnswer { ok: true; app: 'Corvana'; version: string }
export interface PathAnswer { ok: true; path: string }
/** The native PDF writer's answer: the file written, its page count and what it had to leave out. */
export interface NativePdfAnswer extends PathAnswer { pages?: number; warnings?: string[] }

/** An image as the shell receives it: the bytes in standard Base64. */
export interface EncodedImage { id: string; mime: string; data: string }

/**
 * A render result for the native PDF writer: manifest and pages as rendered, the generated images (PNG
 * bytes by id, as a map or a list) and the document's own images as stored (those without bytes are left
 * out: the writer draws a placeholder for them, as the preview does).
 */
export interface NativePdfRequest {
  name: string;
  title: string;
  result: {
    manifest: unknown;
    pages: unknown;
    assets: ReadonlyMap<string, Uint8Array> | readonly { id: string; bytes: Uint8Array }[];
  };
  assets: readonly { id: string; mime: string; data?: string }[];
}
export interface OkAnswer { ok: true }

export type FieldType = 'string' | 'number' | 'date' | 'boolean';
export interface FieldEntry { id: string; label?: string; type: FieldType }
export type CellValue = string | number | boolean | null;
export type Row = Record<string, CellValue>;

export interface DatasetSummary { id: string; name: string; rowCount: number; fields: FieldEntry[] }
export interface ShellDataset extends DatasetSummary { rows: Row[] }

/** One stored report or template. */
export interface ReportItem { id: string; name: string; modifiedAt: string; sizeBytes: number }

export interface LastOpened { name: string | null; doc: Record<string, unknown> | null }

export interface ProxyRequestBody {
  url: string;
  method: string;
  headers: Record<string, string>;
  timeoutMs: number;
}

export interface ProxyAnswer {
  status: number;
  headers: Record<string, string>;
  body: string;
  encoding: 'utf8' | 'base64';
}

export type JobMode = 'viewer' | 'designer-locked';
export interface InlineDatasetEntry { id: string; name: string; rowCount: number; fields: FieldEntry[]; rows: Row[] }
export interface RefDatasetEntry { id: string; name: string; ref: string }
export type JobDatasetEntry = InlineDatasetEntry | RefDatasetEntry;

export interface Job {
  id: string;
  mode: JobMode;
  reportId?: string;
  doc?: Record<string, unknown>;
  datasets: JobDatasetEntry[];
  params: Record<string, CellValue>;
}

export type Theme = 'light' | 'dark' | 'system';
export type Locale = 'nl' | 'en' | 'fr';

export interface Prefs {
  theme?: Theme;
  locale?: Locale;
  railLeftWidth?: number;
  railRightWidth?: number;
  railLeftCollapsed?: boolean;
  railRightCollapsed?: boolean;
}

export interface EditorState { name: string; dirty: boolean }

/** A connection the shell keeps, as it lists it: never a password. */
export type SqlConnectionInfo =
  | { name: string; kind: 'sqlite'; path: string; timeoutMs?: number }
  | { name: string; kind: 'postgres'; host: string; port: number; database: string; user: string; sslmode?: string; timeoutMs?: number };

/** A connection to add or replace; a PostgreSQL password travels only in this request. */
export type SqlConnectionRequest = SqlConnectionInfo & { password?: string };

export interface SqlQueryRequest {
  connection: string;
  sql: string;
  params: Record<string, CellValue>;
  /** Rows wanted at most (the shell caps at 10000). */
  limit?: number;
}

export interface SqlQueryAnswer {
  fields: FieldEntry[];
  rows: Row[];
  truncated: boolean;
  /** What was lost on the way (binary columns, precision), in the shell's words. */
  notes: string[];
}

/** The shell's JSON API as the front end calls it. */
export interface DesktopApi {
  ping(): Promise<ClientResult<PingAnswer>>;
  listDatasets(): Promise<ClientResult<DatasetSummary[]>>;
  getDataset(id: string): Promise<ClientResult<ShellDataset>>;
  save(request: { name: string; doc: unknown }): Promise<ClientResult<PathAnswer>>;
  lastOpened(): Promise<ClientResult<LastOpened>>;
  download(request: { name: string; mime: string; bytes: Uint8Array }): Promise<ClientResult<PathAnswer>>;
  browserPdf(request: { name: string; html: string }): Promise<ClientResult<PathAnswer>>;
  nativePdf(request: NativePdfRequest): Promise<ClientResult<NativePdfAnswer>>;
  proxy(request: ProxyRequestBody): Promise<ClientResult<ProxyAnswer>>;
  listReports(): Promise<ClientResult<ReportItem[]>>;
  getReport(id: string): Promise<ClientResult<Record<string, unknown>>>;
  deleteReport(id: string): Promise<ClientResult<OkAnswer>>;
  restoreReport(id: string): Promise<ClientResult<OkAnswer>>;
  renameReport(id: string, request: { name: string }): Promise<ClientResult<ReportItem>>;
  duplicateReport(id: string, request: { name: string }): Promise<ClientResult<ReportItem>>;
  listTemplates(): Promise<ClientResult<ReportItem[]>>;
  getTemplate(id: string): Promise<ClientResult<Record<string, unknown>>>;
  postJob(job: unknown): Promise<ClientResult<OkAnswer>>;
  getJob(): Promise<ClientResult<{ job: Job | null }>>;
  ackJob(id: string): Promise<ClientResult<OkAnswer>>;
  getPrefs(): Promise<ClientResult<Prefs>>;
  setPrefs(prefs: Prefs): Promise<ClientResult<Prefs>>;
  postState(state: EditorState): Promise<ClientResult<EditorState>>;
  listConnections(): Promise<ClientResult<SqlConnectionInfo[]>>;
  saveConnection(connection: SqlConnectionRequest): Promise<ClientResult<OkAnswer>>;
  deleteConnection(name: string): Promise<ClientResult<OkAnswer>>;
  query(request: SqlQueryRequest): Promise<ClientResult<SqlQueryAnswer>>;
}
