// Paint order on a printed page. Within one block the browser paints every background and border first and
// every text and image after them, whatever their order; absolutely positioned boxes after all of that. The
// ops must still cover each other in the order they come, so a background that would lie over an earlier
// text or image, and every op after an absolutely positioned one, starts a new layer: a positioned block,
// painted after all that came before it. Reports rarely need one: backgrounds come before their texts.

import { overlaps, type Extent, type PrintBox } from './printPlacement';

/** Writes the layer openings and closings into `html` as the page's boxes are placed, in order. */
export function paintLayers(html: string[]) {
  let open = false;
  let afterApart = false;
  let covered: Extent[] = [];

  function close(): void {
    if (open) html.push('</div>');
    open = false;
    covered = [];
  }

  function place(box: PrintBox): void {
    if (box.placement === 'apart') {
      close();
      afterApart = true;
      return;
    }
    const hides = box.paints === 'background' && covered.some(extent => overlaps(extent, box.extent));
    if (afterApart || hides) {
      close();
      html.push('<div class="cvn-print-layer">');
      open = true;
      afterApart = false;
    }
    if (box.paints === 'foreground') covered.push(box.extent);
  }

  return { place, close };
}
