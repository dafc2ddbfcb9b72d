// Help and About load when first opened; F1 is heard from the start.

import { useEffect } from 'preact/hooks';
import { lazyComponent } from '../lazyComponent';
import { onHelpKey, openScreen } from './helpState';

const HelpScreens = lazyComponent(() => import('./HelpScreens').then(module => module.HelpScreens));

export function LazyHelpScreens() {
  useEffect(() => {
    window.addEventListener('keydown', onHelpKey);
    return () => window.removeEventListener('keydown', onHelpKey);
  }, []);
  return openScreen.value ? <HelpScreens /> : null;
}
