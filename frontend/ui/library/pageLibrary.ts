// The page's one report library, made on first use, and the watch on the shell's Open command: each
// request through `desktopOpenLibrary` opens the dialog and refreshes its lists.

import { effect } from '@preact/signals';
import { libraryRequests } from '../../bridge/hooks';
import { showToast } from '../designer/toasts';
import { createLibrary, type Library } from './library';
import { createPageHost } from './pageHost';

let library: Library | undefined;

export function pageLibrary(): Library {
  return (library ??= createLibrary(createPageHost({ toast: showToast })));
}

/** Opens the dialog on every request that comes after the call; the answer stops the watch. */
export function followLibraryRequests(): () => void {
  let seen = libraryRequests.peek();
  return effect(() => {
    const requests = libraryRequests.value;
    if (requests === seen) return;
    seen = requests;
    void pageLibrary().openLibrary();
  });
}
