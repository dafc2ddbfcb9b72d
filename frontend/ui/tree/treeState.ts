// The structure tree's own memory for the page: the focused row and the anchor of a Shift range, both as
// row keys, so that they outlive a switch to another tab and a change of the document.

import { signal } from '@preact/signals';

export const focusedRowKey = signal<string | undefined>(undefined);
export const anchorRowKey = signal<string | undefined>(undefined);
/** The last reveal request the tree has acted on; a new request is a new object, even after a reset. */
export const handledReveal: { request?: { elementId: string; serial: number } } = {};
