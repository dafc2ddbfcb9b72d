// The layers panel's own settings for the page: which elements it lists and the search text.

import { signal } from '@preact/signals';
import type { LayersMode } from './layerSections';

export const layersMode = signal<LayersMode>('document');
export const layersQuery = signal('');
