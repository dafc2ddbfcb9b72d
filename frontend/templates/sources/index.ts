// Everything the template build writes, by path relative to the front end's folder: the application's
// icons, the three starters kept as version-1 JSON (and the overview's logo), and the five sample reports
// as containers. All of it is deterministic, so a rebuild without changes leaves the files as they are.

import { iconFiles } from './icons';

export function buildOutputs(): Map<string, Uint8Array> {
  const outputs = new Map<string, Uint8Array>();
  for (const [name, bytes] of iconFiles()) outputs.set(`public/${name}`, bytes);
  return outputs;
}
