// The preview dialog loads with the first preview, so the designer's start does not carry it; the
// preview's state and its render are loaded from the start.

import { useEffect, useState } from 'preact/hooks';
import type { PreviewDialogProps } from './PreviewDialog';
import { previewState } from './previewState';

type DialogModule = typeof import('./PreviewDialog');
let loaded: DialogModule | undefined;

export function LazyPreviewDialog(props: PreviewDialogProps) {
  const open = previewState.open.value;
  const [, setLoaded] = useState(loaded);
  useEffect(() => {
    if (open && !loaded) void import('./PreviewDialog').then(module => { loaded = module; setLoaded(module); });
  }, [open]);
  return loaded ? <loaded.PreviewDialog {...props} /> : null;
}
