// The fixed limits of dataset import and REST fetching.

/** Rows kept when a csv, json or rest dataset is loaded. */
export const MAX_ROWS = 10000;
export const DEFAULT_PAGE_SIZE = 100;
export const MAX_PAGE_SIZE = 1000;
export const MAX_PAGES = 100;
export const REQUEST_TIMEOUT_MS = 30000;
/** Rows shown in the REST preview. */
export const PREVIEW_ROWS = 20;
/** The largest response body read, as the shell's proxy allows. */
export const MAX_RESPONSE_BYTES = 10485760;
