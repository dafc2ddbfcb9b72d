// The engine for hosts without a window: one classic script that installs `corvanaEngine`, a set of
// functions over plain data (strings, numbers, Uint8Array). Every function answers a plain result,
// { ok: true, value } or { ok: false, error: { code, message } } with the message already in the
// engine's language, and never throws. Documents travel as doc.json text. Nothing here touches a DOM,
// fetch or the network: a REST or proxy dataset renders with the rows stored in the document.

import './installPolyfills';
import { burst } from './burst';
import { setLanguage, translated } from './messages';
import { openReport } from './openReport';
import { declaredParameterValues, parameterValues } from './params';
import { exportXlsx, pdfBody, printHtml } from './render';
import { replaceDataset } from './replaceDataset';
import { applyJobData } from './applyJobData';
import type { ErrorInfo, ReportDocument, Result, Scalar } from '../model';

type Answer<T> = { ok: true; value: T } | { ok: false; error: ErrorInfo };

// Translates a failure and turns a throw (a programmer's fault) into one; a script stopped by the
// host's time limit cannot be caught and reaches the host as its own failure.
function answer<T>(run: () => Result<T, ErrorInfo>): Answer<T> {
  try {
    const result = run();
    return result.ok ? { ok: true, value: result.value } : { ok: false, error: translated(result.error) };
  } catch (error) {
    return { ok: false, error: translated({ code: 'internal', message: error instanceof Error ? error.message : String(error) }) };
  }
}

// The last document read, by its text: a host passes the same document to several calls in a row
// (parameters, render, export), and a large one takes a while to parse. Safe because no call changes
// the document it is given; each makes a new one.
let lastDocument: { text: string; doc: ReportDocument } | undefined;
function documentOf(docJson: string): ReportDocument {
  if (lastDocument?.text !== docJson) lastDocument = { text: docJson, doc: JSON.parse(docJson) as ReportDocument };
  return lastDocument.doc;
}
const paramsOf = (doc: ReportDocument, paramsJson: string | undefined) =>
  declaredParameterValues(doc, (paramsJson ? JSON.parse(paramsJson) : {}) as Record<string, Scalar>);
const ok = <T>(value: T) => ({ ok: true as const, value });

export const corvanaEngine = {
  setLanguage: (language: string) => answer(() => ok(setLanguage(language))),
  /** The message of an error code in the current language, for failures the host itself detects. */
  message: (code: string, detail = '') => translated({ code, message: detail }).message,
  openReport: (bytes: Uint8Array) => answer(() => {
    const opened = openReport(bytes);
    return opened.ok ? ok(JSON.stringify(opened.value)) : opened;
  }),
  replaceDataset: (docJson: string, dataset: string, fileName: string, bytes: Uint8Array) => answer(() => {
    const replaced = replaceDataset(documentOf(docJson), dataset, fileName, new TextDecoder('utf-8').decode(bytes));
    return replaced.ok ? ok(JSON.stringify(replaced.value)) : replaced;
  }),
  /** `givenJson`: [[name, text], ...]. */
  params: (docJson: string, givenJson: string) => answer(() => {
    const values = parameterValues(documentOf(docJson), JSON.parse(givenJson) as [string, string][]);
    return values.ok ? ok(JSON.stringify(values.value)) : values;
  }),
  /** Answers {doc, params} as JSON text. */
  applyJobData: (docJson: string, datasetsJson: string, paramsJson: string) => answer(() => {
    const applied = applyJobData(documentOf(docJson), JSON.parse(datasetsJson), JSON.parse(paramsJson));
    if (!applied.ok) return applied;
    return ok(JSON.stringify({ doc: applied.value, params: declaredParameterValues(applied.value, JSON.parse(paramsJson)) }));
  }),
  render: (docJson: string, paramsJson?: string, now?: number) => answer(() => {
    const doc = documentOf(docJson);
    return pdfBody({ doc, params: paramsOf(doc, paramsJson), now });
  }),
  /** Answers [{doc, firstRow}, ...] as JSON text. */
  burst: (docJson: string, paramsJson?: string, now?: number) => answer(() => {
    const doc = documentOf(docJson);
    return ok(JSON.stringify(burst(doc, paramsOf(doc, paramsJson), now)));
  }),
  exportXlsx: (docJson: string) => answer(() => exportXlsx(documentOf(docJson))),
  printHtml: (docJson: string, paramsJson?: string, now?: number) => answer(() => {
    const doc = documentOf(docJson);
    return printHtml({ doc, params: paramsOf(doc, paramsJson), now });
  }),
};

(globalThis as { corvanaEngine?: typeof corvanaEngine }).corvanaEngine = corvanaEngine;
