// Which library and template source the page uses: the shell's in embed mode, the browser's otherwise.
// Once the shell's library is installed it stays, also when the browser storage is set up later.

import { createDesktopLibrary } from './desktopLibrary';
import { createDesktopTemplates } from './desktopTemplates';
import type { ReportLibrary, TemplateSource } from './libraryTypes';
import type { DesktopApi } from './types';

let library: ReportLibrary | undefined;
let templates: TemplateSource | undefined;

export const activeLibrary = (): ReportLibrary | undefined => library;
export const activeTemplates = (): TemplateSource | undefined => templates;

/** Installs the library over the shell unless one is installed already; answers the installed one. */
export function ensureDesktopLibrary(client: DesktopApi): ReportLibrary {
  if (library?.kind !== 'desktop') {
    library = createDesktopLibrary(client);
    templates = createDesktopTemplates(client);
  }
  return library;
}

/** Installs the browser's library and templates, unless the shell's are installed. */
export function installBrowserStorage(browserLibrary: ReportLibrary, browserTemplates: TemplateSource): ReportLibrary {
  if (library?.kind !== 'desktop') {
    library = browserLibrary;
    templates = browserTemplates;
  }
  return library;
}
