// Opening the preview: ask for parameters when a required one has no value, else render with the
// defaults and the remembered values. Pages show as they arrive; only the newest render reaches the
// state (a newer one cancels the one before), and a failed render brings back the pages shown before it.

import { documentStore } from '../bridge/session';
import { renderInWorker } from '../engine/worker/client';
import { interfaceChartTexts } from './chartTexts';
import type { ReportDocument } from '../model';
import { needsParameterDialog, readEntry, renderParameters, type ParameterEntry } from './parameterValues';
import { previewState, resetPreview } from './previewState';
import { sessionStore } from './sessionStore';
import type { PreviewProgress, PreviewRender, PreviewRenderAnswer } from './types';

export interface PreviewDependencies {
  /** The open document, or undefined without one. */
  currentDocument(): ReportDocument | undefined;
  render: PreviewRender;
  now(): number;
}

const remembered = (name: string) => sessionStore.parameterValue(name);

// The store's document is frozen, so the preview can hold it as it is.
let dependencies: PreviewDependencies = {
  currentDocument: () => documentStore.doc,
  render: renderThroughWorker,
  now: Date.now,
};
let latestRender = 0;
let runningRender: AbortController | null = null;

/** Sets where the preview finds the open document, how it renders and its clock. */
export function configurePreview(replacements: Partial<PreviewDependencies>): void {
  dependencies = { ...dependencies, ...replacements };
}

/** Opens the preview on the open document: the parameter dialog first when it must ask, else a render. */
export async function openPreview(): Promise<void> {
  const doc = dependencies.currentDocument();
  if (!doc) return;
  previewState.document.value = doc;
  previewState.open.value = true;
  if (needsParameterDialog(doc.parameters, remembered)) {
    previewState.parametersOpen.value = true;
    return;
  }
  await renderPreview();
}

/** Renders the previewed document again with the current parameter values. */
export async function renderPreview(): Promise<void> {
  const doc = previewState.document.value;
  if (!doc) return;
  const ticket = ++latestRender;
  const controller = cancelRunningRender(new AbortController());
  const shownBefore = shownRender();
  previewState.loading.value = true;
  const onProgress = (progress: PreviewProgress) => {
    if (ticket !== latestRender) return;
    previewState.pages.value = progress.pages;
    previewState.assets.value = progress.assets;
    previewState.pageCount.value = progress.pageCount;
    previewState.manifest.value = undefined;
    previewState.outline.value = undefined;
    previewState.error.value = undefined;
  };
  const answer = await dependencies.render(doc, renderParameters(doc.parameters, remembered), dependencies.now(),
    { onProgress, signal: controller.signal })
    .catch((error: unknown) => ({ ok: false as const, error: error instanceof Error ? error.message : String(error) }));
  if (ticket !== latestRender) return;
  runningRender = null;
  previewState.loading.value = false;
  if (!answer.ok) {
    restoreRender(shownBefore);
    previewState.error.value = answer.error;
    return;
  }
  previewState.pages.value = answer.pages;
  previewState.pageCount.value = answer.pages.length;
  previewState.assets.value = answer.assets;
  previewState.manifest.value = answer.manifest;
  previewState.outline.value = answer.outline;
  previewState.error.value = undefined;
}

// Cancels the render still running, if any, and makes `next` (or nothing) the running one.
function cancelRunningRender<T extends AbortController | null>(next: T): T {
  runningRender?.abort();
  runningRender = next;
  return next;
}

function shownRender() {
  const { pages, pageCount, assets, manifest, outline } = previewState;
  return { pages: pages.value, pageCount: pageCount.value, assets: assets.value, manifest: manifest.value, outline: outline.value };
}

function restoreRender(shown: ReturnType<typeof shownRender>): void {
  previewState.pages.value = shown.pages;
  previewState.pageCount.value = shown.pageCount;
  previewState.assets.value = shown.assets;
  previewState.manifest.value = shown.manifest;
  previewState.outline.value = shown.outline;
}

/** Reads the dialog's entries by parameter name, remembers the values and renders. */
export async function applyParameters(entries: Readonly<Record<string, ParameterEntry>>): Promise<void> {
  const doc = previewState.document.value;
  if (!doc) return;
  const values = Object.fromEntries(doc.parameters
    .filter(p => Object.hasOwn(entries, p.name))
    .map(p => [p.name, readEntry(p, entries[p.name])]));
  sessionStore.rememberParameterValues(values);
  previewState.parametersOpen.value = false;
  await renderPreview();
}

/** Opens the parameter dialog over the preview, to render with other values. */
export function editParameters(): void {
  if (previewState.document.value) previewState.parametersOpen.value = true;
}

/** Leaves the parameter dialog; a preview with nothing rendered yet closes with it. */
export function cancelParameters(): void {
  previewState.parametersOpen.value = false;
  if (previewState.pages.value.length === 0 && !previewState.loading.value) closePreview();
}

export function closePreview(): void {
  latestRender++;
  cancelRunningRender(null);
  previewState.open.value = false;
  previewState.loading.value = false;
  previewState.parametersOpen.value = false;
  previewState.document.value = undefined;
  resetPreview();
}

async function renderThroughWorker(...[doc, params, now, watch]: Parameters<PreviewRender>): Promise<PreviewRenderAnswer> {
  const answer = await renderInWorker(doc, params, now, watch, interfaceChartTexts());
  if (!answer.ok) return { ok: false, error: answer.error };
  return { ok: true, manifest: answer.manifest, pages: answer.pages.pages, assets: answer.assets, outline: answer.pages.outline };
}
