// The client of the shell's JSON API. Every method resolves to a client result; download and print names
// are checked here first, so a name the shell would refuse is never sent.

import { defaultBaseUrl } from './baseUrl';
import { isValidDownloadName, isValidPrintName } from './downloadNames';
import { nativePdfBody } from './nativePdfBody';
import { failure, requestJson } from './request';
import * as shape from './shapes';
import type { Shape } from './shapes';
import type { ClientResult, DesktopApi, FetchFn } from './types';

const JSON_HEADERS = { 'content-type': 'application/json' };
const enc = encodeURIComponent;

/** A client for the shell at `baseUrl`, calling `fetchFn` for every request. */
export function createHttpDesktopApi(
  baseUrl: string = defaultBaseUrl(),
  fetchFn: FetchFn = (input, init) => globalThis.fetch(input, init),
): DesktopApi {
  const get = <T>(path: string, check: Shape<T>, label: string) =>
    requestJson(fetchFn, baseUrl + path, { method: 'GET' }, check, label);
  const post = <T>(path: string, body: unknown, check: Shape<T>, label: string) =>
    requestJson(fetchFn, baseUrl + path, { method: 'POST', headers: JSON_HEADERS, body: JSON.stringify(body) }, check, label);
  const refused = (message: string): Promise<ClientResult<never>> =>
    Promise.resolve(failure({ code: 'http', status: 400, message }));

  return {
    ping: () => get('/api/ping', shape.isPing, 'ping'),
    listDatasets: () => get('/api/datasets', shape.isDatasetList, 'datasets'),
    getDataset: id => get(`/api/datasets/${enc(id)}`, shape.isDataset, 'dataset'),
    save: ({ name, doc }) => post(`/api/save?name=${enc(name)}`, doc, shape.isPathAnswer, 'save'),
    lastOpened: () => get('/api/last-opened', shape.isLastOpened, 'last-opened'),

    download({ name, mime, bytes }) {
      if (!isValidDownloadName(name)) return refused('ongeldige download-naam');
      const init = { method: 'POST', headers: { 'content-type': mime }, body: bytes as BodyInit };
      return requestJson(fetchFn, `${baseUrl}/api/download?name=${enc(name)}`, init, shape.isPathAnswer, 'download');
    },

    browserPdf({ name, html }) {
      if (!isValidPrintName(name)) return refused('ongeldige print-naam');
      const init = { method: 'POST', headers: { 'content-type': 'text/html; charset=utf-8' }, body: html };
      return requestJson(fetchFn, `${baseUrl}/api/browserpdf?name=${enc(name)}`, init, shape.isPathAnswer, 'browserpdf');
    },

    nativePdf(request) {
      if (!isValidPrintName(request.name)) return refused('ongeldige print-naam');
      const init = { method: 'POST', headers: JSON_HEADERS, body: nativePdfBody(request) };
      return requestJson(fetchFn, `${baseUrl}/api/pdf?name=${enc(request.name)}`, init, shape.isNativePdfAnswer, 'pdf');
    },

    proxy: request => post('/api/proxy', request, shape.isProxyAnswer, 'proxy'),
    listReports: () => get('/api/reports', shape.isReportList, 'reports'),
    getReport: id => get(`/api/reports/${enc(id)}`, shape.isAnyObject, 'report'),
    deleteReport: id =>
      requestJson(fetchFn, `${baseUrl}/api/reports/${enc(id)}`, { method: 'DELETE' }, shape.isOk, 'report-delete'),
    restoreReport: id =>
      requestJson(fetchFn, `${baseUrl}/api/reports/${enc(id)}/restore`, { method: 'POST' }, shape.isOk, 'report-restore'),
    renameReport: (id, { name }) =>
      post(`/api/reports/${enc(id)}/rename`, { name }, shape.isReportItem, 'report-rename'),
    duplicateReport: (id, { name }) =>
      post(`/api/reports/${enc(id)}/duplicate`, { name }, shape.isReportItem, 'report-duplicate'),
    listTemplates: () => get('/api/templates', shape.isReportList, 'templates'),
    getTemplate: id => get(`/api/templates/${enc(id)}`, shape.isAnyObject, 'template'),
    postJob: job => post('/api/job', job, shape.isOk, 'job'),
    getJob: () => get('/api/job', shape.isPendingJob, 'pending-job'),
    ackJob: id => post('/api/job/ack', { id }, shape.isOk, 'job-ack'),
    getPrefs: () => get('/api/prefs', shape.isPrefs, 'prefs'),
    setPrefs: prefs => post('/api/prefs', prefs, shape.isPrefs, 'prefs'),
    postState: state => post('/api/state', state, shape.isEditorState, 'state'),
    listConnections: () => get('/api/connections', shape.isConnectionList, 'connections'),
    saveConnection: connection => post('/api/connections', connection, shape.isOk, 'connections'),
    deleteConnection: name =>
      requestJson(fetchFn, `${baseUrl}/api/connections/${enc(name)}`, { method: 'DELETE' }, shape.isOk, 'connection-delete'),
    query: request => post('/api/query', request, shape.isQueryAnswer, 'query'),
  };
}
