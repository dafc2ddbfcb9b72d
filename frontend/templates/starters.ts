// The built-in starter templates, in the order the library shows them. Three are kept as version-1
// JSON in chunks of their own, fetched when opened so the designer's first screen does not carry them,
// and pass through every migration step ("overview" gets its logo from a separate image); six are report
// containers among the built files, read when opened.
// `loadStarter` answers the validated document, or the error that stopped it, and never throws.

import { readAppFile } from '../bridge/appFiles';
import { fail, parseDocument, readContainer, type ErrorInfo, type ReportDocument, type Result } from '../model';
import invoiceUrl from './samples/invoice.cvn?url';
import salesAnalysisUrl from './samples/sales-analysis.cvn?url';
import shippingLabelUrl from './samples/shipping-label.cvn?url';
import eventBadgeUrl from './samples/event-badge.cvn?url';
import shelfTagUrl from './samples/shelf-tag.cvn?url';
import dashboardUrl from './samples/dashboard.cvn?url';

export type StarterId =
  | 'invoice' | 'label' | 'overview' | 'invoiceExtended' | 'salesAnalysis' | 'shippingLabel' | 'eventBadge' | 'shelfTag' | 'dashboard';

const text = (module: { default: string }): string => module.default;

export type Starter =
  | { id: StarterId; kind: 'json'; json: () => Promise<string>; assetDataUrl?: () => Promise<string> }
  | { id: StarterId; kind: 'container'; url: string };

export const STARTERS: readonly Starter[] = [
  { id: 'invoice', kind: 'json', json: () => import('./starters/invoice.json?raw').then(text) },
  { id: 'label', kind: 'json', json: () => import('./starters/label.json?raw').then(text) },
  {
    id: 'overview', kind: 'json', json: () => import('./starters/overview.json?raw').then(text),
    assetDataUrl: () => import('./starters/overview-logo.png?inline').then(text),
  },
  { id: 'invoiceExtended', kind: 'container', url: invoiceUrl },
  { id: 'salesAnalysis', kind: 'container', url: salesAnalysisUrl },
  { id: 'shippingLabel', kind: 'container', url: shippingLabelUrl },
  { id: 'eventBadge', kind: 'container', url: eventBadgeUrl },
  { id: 'shelfTag', kind: 'container', url: shelfTagUrl },
  { id: 'dashboard', kind: 'container', url: dashboardUrl },
];

/** The translation key of a starter's title. */
export const starterTitleKey = (id: StarterId): string => `template.${id}`;

/** Reads the bytes behind a URL: the file's bytes, or the error of the attempt. */
export type ReadBytes = (url: string) => Promise<Result<Uint8Array>>;

/** The validated document of a starter; container starters are read with `readBytes`. */
export async function loadStarter(id: StarterId, readBytes: ReadBytes = readAppFile): Promise<Result<ReportDocument, ErrorInfo>> {
  const starter = STARTERS.find((candidate) => candidate.id === id);
  if (!starter) return fail({ code: 'invalid-args', message: `starter: onbekende template '${id}'` });
  if (starter.kind === 'container') {
    const bytes = await readBytes(starter.url);
    if (!bytes.ok) return fail({ code: bytes.error.code, message: `starter: ${bytes.error.message}` });
    const content = readContainer(bytes.value);
    return content.ok ? { ok: true, value: content.value.document } : content;
  }
  let json: string, assetDataUrl: string | undefined;
  try {
    [json, assetDataUrl] = await Promise.all([starter.json(), starter.assetDataUrl?.()]);
  } catch (error) {
    // The chunk could not be fetched (the server went away, an update replaced it).
    return fail({ code: 'http', message: `starter: ${(error as Error).message}` });
  }
  return documentOfJson(json, assetDataUrl);
}

// A version-1 text: parsing migrates it; the one asset without bytes of its own gets the image's bytes.
function documentOfJson(json: string, assetDataUrl: string | undefined): Result<ReportDocument, ErrorInfo> {
  let value: unknown;
  try {
    value = JSON.parse(json);
  } catch (error) {
    return fail({ code: 'bad-json', message: `starter is geen geldige JSON: ${(error as Error).message}` });
  }
  const parsed = parseDocument(value);
  if (!parsed.ok || assetDataUrl === undefined) return parsed;
  const asset = parsed.value.assets.find((candidate) => candidate.data === undefined);
  if (asset) asset.data = assetDataUrl.slice(assetDataUrl.indexOf(',') + 1);
  return parsed;
}
