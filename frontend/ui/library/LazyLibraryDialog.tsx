// The library dialog's screens load with its first opening, so the designer's first start does not
// carry them; the library's state and actions are loaded from the start.

import { useEffect, useState } from 'preact/hooks';
import type { Library } from './library';

type DialogModule = typeof import('./LibraryDialog');
let loaded: DialogModule | undefined;

export function LazyLibraryDialog(props: { library: Library; embed: boolean }) {
  const open = props.library.state.open.value;
  const [, setLoaded] = useState(loaded);
  useEffect(() => {
    if (open && !loaded) void import('./LibraryDialog').then(module => { loaded = module; setLoaded(module); });
  }, [open]);
  return loaded ? <loaded.LibraryDialog {...props} /> : null;
}
