// Shared shapes of the canvas geometry: rectangles and points in document pixels, and gesture results
// as plain command data the canvas component dispatches unchanged.

export interface Point { x: number; y: number }
export interface Rect { x: number; y: number; w: number; h: number }

/** A document command as data: what the store's `dispatch` takes. */
export interface CanvasCommand {
  name: string;
  args: unknown;
  label: string;
  mergeKey?: string;
}

/** One snapped value drawn as a guide line, with the targets that lie on it. */
export interface Guide {
  axis: 'x' | 'y';
  value: number;
  markers: number[];
}
