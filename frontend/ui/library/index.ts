// The report library dialog: the page's one library over the page host, and the dialog that shows it.

export { createLibrary, copyName, type Library } from './library';
export { createPageHost, type PageHostOptions } from './pageHost';
export { LazyLibraryDialog } from './LazyLibraryDialog';
export type { LibraryHost } from './host';
export { pageLibrary, followLibraryRequests } from './pageLibrary';
