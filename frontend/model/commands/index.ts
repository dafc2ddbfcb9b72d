// The command table: every document command by name.

import type { Command } from './command';
import { bandCommands } from './bands';
import { datasetCommands } from './datasets';
import { elementCommands } from './elements';
import { formulaCommands } from './formulas';
import { groupCommands } from './groups';
import { pageCommands } from './page';
import { parameterCommands } from './parameters';
import { relationCommands } from './relations';
import { selectionCommands } from './selection';
import { assetCommands, metaCommands, styleCommands } from './stylesAndAssets';

// Arguments are checked by each command itself, so the table can hold commands of every argument type.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type AnyCommand = Command<any>;

const ALL: AnyCommand[] = [
  ...metaCommands, ...elementCommands, ...selectionCommands, ...bandCommands, ...groupCommands, ...pageCommands,
  ...datasetCommands, ...parameterCommands, ...relationCommands, ...formulaCommands, ...styleCommands, ...assetCommands,
];

export const COMMANDS: ReadonlyMap<string, AnyCommand> = new Map(ALL.map(c => [c.name, c]));

export { CommandRejected, reject } from './rejected';
export type { Command } from './command';
export { contentHeight, MIN_BAND_HEIGHT } from './bands';
export { effectiveDatasetId } from './datasets';
export type { ElementPatch, ElementUpdate } from './elements';
export type { PagePatch } from './page';
