// The preview, the browser's print and the PDF document of a rendered report. The PDF export and its print
// document are imported from their own files, so the designer can load them on first use.

export { opsToHtml, SENTINEL_CLASS } from './opsToHtml';
export { previewSources, pdfSources, PREVIEW_IMAGE_MIMES } from './imageSources';
export { safeCssColor } from './cssValues';
export { escapeHtmlText, escapeHtmlAttribute } from './escapeHtml';
export { pageRule, paperSizeMm } from './pageSize';
export { previewState, previewedReport, resetPreview, setZoom, zoomIn, zoomOut, zoomReset } from './previewState';
export { MIN_ZOOM, MAX_ZOOM } from './zoom';
export {
  openPreview, renderPreview, editParameters, applyParameters, cancelParameters, closePreview, configurePreview,
  type PreviewDependencies,
} from './openPreview';
export { needsParameterDialog, renderParameters, readEntry, startEntry, type ParameterEntry } from './parameterValues';
export { sessionStore } from './sessionStore';
export { exportExcel } from './exportExcel';
export { updatePrintRoot, removePrintRoot, printPreview } from './printRoot';
export { LazyPreviewDialog } from './LazyPreviewDialog';
export type { PreviewDialogProps } from './PreviewDialog';
export type {
  HtmlBox, GeneratedAsset, PageAssets, ResolveSource, AssetOrigin, PreviewRender, PreviewRenderAnswer, RenderOp, RenderedPage,
} from './types';
