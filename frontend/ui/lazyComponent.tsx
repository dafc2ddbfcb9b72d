// A component whose module is fetched the first time it is drawn, so that the designer's first screen does
// not carry what it only shows on demand (a dialog, Help, the chart inspector). Until the module is in, it
// draws nothing; the module is fetched once for every use.

import type { ComponentType } from 'preact';
import { useEffect, useState } from 'preact/hooks';

export function lazyComponent<Props extends object>(load: () => Promise<ComponentType<Props>>): ComponentType<Props> {
  let loaded: ComponentType<Props> | undefined;
  let loading: Promise<ComponentType<Props>> | undefined;
  return function Lazy(props: Props) {
    const [, setArrived] = useState(loaded !== undefined);
    useEffect(() => {
      if (loaded) return;
      let drawn = true;
      void (loading ??= load()).then(component => {
        loaded = component;
        if (drawn) setArrived(true);
      });
      return () => { drawn = false; };
    }, []);
    const Component = loaded;
    return Component ? <Component {...props} /> : null;
  };
}
