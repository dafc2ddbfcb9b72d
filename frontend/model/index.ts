// The report document model: types, loading and migration, containers, the element registry, and the
// document store with its commands.

export * from './types';
export * from './result';
export * from './errors';
export { newId, newRestDatasetId, type IdPrefix } from './ids';
export { STYLE_MEMBERS, ELEMENT_KINDS, isElementKind, def, labelKey, createElement, type ElementDef } from './registry';
export { createBand, normalizeCoreBands } from './bands';
export { newDocument } from './newDocument';
export { stripUnsharedData } from './stripUnsharedData';
export { downloadName } from './downloadName';
export { PX_PER_MM, PAGE_FORMATS_MM, pageSizeMm, pageSizePx, marginPx } from './pageSize';
export { parseDocument, loadDocument, type LoadedDocument } from './parseDocument';
export { isSafeAssetId, safeAssetId } from './assetIds';
export { migrateDocument } from './migrate';
export { readContainer, type ContainerContent } from './readContainer';
export { writeContainer, assetBytesOf, ENTRY_TIME, CONTAINER_MIME } from './writeContainer';
export { encodeBase64, decodeBase64 } from './base64';
export { writeZip, type ZipInput, type DeflateLevel } from './zipWrite';
export { crc32 } from './crc32';
export { MAX_ENTRY_BYTES, MAX_CONTAINER_BYTES, MAX_ASSET_FILE_BYTES } from './limits';
export { createDocumentStore, type DocumentStore, type DispatchOptions, type StoreOptions, type CommandResult } from './store';
export { UNDO_DEPTH, MERGE_WINDOW_MS } from './history';
export { COMMANDS, CommandRejected, contentHeight, MIN_BAND_HEIGHT, effectiveDatasetId } from './commands';
export type { ElementPatch, ElementUpdate, PagePatch } from './commands';
