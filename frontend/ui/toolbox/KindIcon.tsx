// Line icons of the five element kinds on a 20-unit grid in the current text colour. Decorative: the
// button around them carries the label.

import type { ElementKind } from '../../model';
import { LineIcon } from '../designer/Icon';

const PATHS: Record<ElementKind, string> = {
  text: 'M4 5V3.5h12V5M10 3.5v13M7.5 16.5h5',
  image: 'M3 4h14v12H3zM3 13l4-4 3.5 3.5L13 10l4 4M12.5 7.5a1 1 0 1 0 0 .01',
  barcode: 'M3.5 4v12M6 4v12M7.5 4v12M10 4v12M12.5 4v12M14 4v12M16.5 4v12',
  line: 'M3.5 16.5l13-13',
  shape: 'M3.5 5h13v10h-13z',
  chart: 'M3.5 16.5h13M5.5 16.5V10M9 16.5V5M12.5 16.5V8M16 16.5v-4',
};

export function KindIcon({ kind }: { kind: ElementKind }) {
  return <LineIcon d={PATHS[kind]} />;
}
