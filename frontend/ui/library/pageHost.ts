// The host of the page's library dialog: the library and templates the designer's start-up installed,
// the shell in embed mode and browser storage otherwise. Browser storage is reached through a connection
// of its own, for the active report's id and the user's templates.

import { offerDownload } from '../../bridge/browserDownload';
import { createBrowserPersist, writeActiveId } from '../../bridge/browserLibrary';
import { createHttpDesktopApi } from '../../bridge/client';
import { createDesktopPersist } from '../../bridge/desktopPersist';
import { embedState } from '../../bridge/embedState';
import { runNewDocAction } from '../../bridge/hooks';
import { openBrowserStores, type KeyValueStores } from '../../bridge/idbStores';
import { openAndStore, openUnstored } from '../../bridge/reportActions';
import { activeLibrary, activeTemplates } from '../../bridge/storageSlots';
import type { Result } from '../../model';
import type { LibraryHost } from './host';
import { createUserTemplates } from './userTemplates';

export interface PageHostOptions {
  toast: LibraryHost['toast'];
  /** Clears the designer's selection and active band for the next report. */
  resetView?: () => void;
}

export function createPageHost({ toast, resetView = () => undefined }: PageHostOptions): LibraryHost {
  const embed = embedState.active;
  const client = createHttpDesktopApi();
  let stores: Promise<Result<KeyValueStores>> | undefined;
  const browserStores = () => (stores ??= openBrowserStores());

  return {
    embed,
    library: activeLibrary,
    templates: activeTemplates,
    userTemplates: () => (embed ? undefined : browserStores().then(opened => (opened.ok ? { ok: true, value: createUserTemplates(opened.value) } : opened))),

    async openAndStore(doc, id, store = true) {
      const library = activeLibrary();
      if (!library) return false;
      const open = (workspace: Parameters<typeof openAndStore>[0]) =>
        (store ? openAndStore(workspace, doc, id) : openUnstored(workspace, doc, id).then(() => true));
      if (embed) return open({ embed, client, library, persist: createDesktopPersist(client) });
      const opened = await browserStores();
      // Without browser storage the report is still opened, kept for this page only.
      const persist = opened.ok ? createBrowserPersist(opened.value) : { save: library.put, load: async () => ({ ok: true, value: undefined }) as const };
      return open({ embed, client, library, persist, rememberOpen: id => this.rememberOpen(id) });
    },

    async rememberOpen(id) {
      if (embed) return;
      const opened = await browserStores();
      if (opened.ok) await writeActiveId(opened.value, id);
    },

    resetView,
    newReport: runNewDocAction,
    chooseFile,
    download: offerDownload,
    toast,
  };
}

/** The bytes of a file the user picks; undefined when the choice is cancelled. */
function chooseFile(accept: string): Promise<Uint8Array | undefined> {
  return new Promise(resolve => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = accept;
    input.addEventListener('cancel', () => resolve(undefined));
    input.addEventListener('change', () => {
      const file = input.files?.[0];
      if (!file) return resolve(undefined);
      file.arrayBuffer().then(buffer => resolve(new Uint8Array(buffer)), () => resolve(undefined));
    });
    input.click();
  });
}
