// The layout engine: pages of placed bands for a document, its rows and the parameter values; and
// the text metrics, line wrapping and style resolution that layout and the renderers share. Pure code.

export type {
  Font, GroupStart, LayoutOptions, LayoutPage, LayoutResult, PlacedBand, ResolvedStyle, SequenceItem,
} from './types';
export { measureText } from './measureText';
export { wrapText } from './wrapText';
export { createStyleResolver, resolveStyle, STYLE_DEFAULTS, type StyleResolver } from './resolveStyle';
export { layoutReport } from './layoutReport';
export { makeLookup, type Lookup } from './makeLookup';
export { bandScope, type ScopeBase } from './bandScope';
export { scopeBase, defaultParams } from './scopeBase';
export { elementText } from './elementText';
export { textLines } from './measureBand';
