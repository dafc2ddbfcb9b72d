// Series colours: mid-strength hues that stand out on a white page and beside a dark interface, with
// lightness steps of at least 8 (CIE L*) between any two, so they stay apart in grey print too.
// Neighbours alternate dark and light for the same reason.

export const CHART_PALETTE: readonly string[] = ['#1f5796', '#f0a030', '#3a9a5b', '#c0392b', '#9fd0f0', '#4b2a7b'];

export const paletteColor = (index: number): string => CHART_PALETTE[index % CHART_PALETTE.length];
