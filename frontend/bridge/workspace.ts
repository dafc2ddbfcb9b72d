// What the designer's actions work with once start-up has chosen the setting: the shell client, the
// library and persistence of that setting, and the autosave over them.

import type { Autosave } from './autosave';
import type { DocPersist, ReportLibrary } from './libraryTypes';
import type { DesktopApi } from './types';

export interface Workspace {
  /** Embed mode: the page runs in the shell's window and stores through it. */
  embed: boolean;
  client: DesktopApi;
  library: ReportLibrary;
  persist: DocPersist;
  autosave?: Autosave;
  /** Remembers which report is open, where the setting keeps that (browser storage). */
  rememberOpen?(id: string): Promise<unknown>;
}
