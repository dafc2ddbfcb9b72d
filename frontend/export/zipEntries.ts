// The package writer shared with report containers: entries in the order given, deflated at level 6,
// every one dated at the containers' fixed entry time, so the same parts give the same bytes.

import { zipSync, type ZipOptions, type Zippable } from 'fflate';
import { ENTRY_TIME } from '../model';

const ENTRY_OPTIONS: ZipOptions = { level: 6, mtime: ENTRY_TIME };

export function zipEntries(entries: readonly [string, Uint8Array][]): Uint8Array {
  const files: Zippable = {};
  for (const [name, bytes] of entries) files[name] = [bytes, ENTRY_OPTIONS];
  return zipSync(files);
}
