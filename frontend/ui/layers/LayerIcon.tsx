// The layers panel's line icons on the designer's 20-unit grid, drawn in the current text colour.
// Decorative: the button around them carries the label.

import { LineIcon } from '../designer/Icon';

const PATHS = {
  visible: 'M2.5 10s3-5.5 7.5-5.5S17.5 10 17.5 10 14.5 15.5 10 15.5 2.5 10 2.5 10zM10 12.3a2.3 2.3 0 1 0 0-4.6 2.3 2.3 0 0 0 0 4.6z',
  hidden: 'M2.5 10s3-5.5 7.5-5.5S17.5 10 17.5 10 14.5 15.5 10 15.5 2.5 10 2.5 10zM3.5 3.5l13 13',
  locked: 'M5 9h10v8H5zM7 9V6.5a3 3 0 0 1 6 0V9',
  unlocked: 'M5 9h10v8H5zM7 9V6.5a3 3 0 0 1 5.8-1.1',
  front: 'M5 3.5h10M10 17V7.5M6 11.5l4-4 4 4',
  forward: 'M10 16V5M6 9l4-4 4 4',
  backward: 'M10 4v11M6 11l4 4 4-4',
  back: 'M5 16.5h10M10 3v9.5M6 8.5l4 4 4-4',
} as const;

export type LayerIconName = keyof typeof PATHS;

export function LayerIcon({ name }: { name: LayerIconName }) {
  return <LineIcon d={PATHS[name]} size={16} />;
}
