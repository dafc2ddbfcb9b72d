// The layout engine's text metrics and style resolution, shared by layout and the renderers: text
// widths by character class, line wrapping, and the complete style of an element. Pure code.

export type { Font, ResolvedStyle } from './types';
export { measureText } from './measureText';
export { wrapText } from './wrapText';
export { resolveStyle, STYLE_DEFAULTS } from './resolveStyle';
