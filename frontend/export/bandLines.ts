// The printed lines of a band's text content: its visible text elements grouped top-down, an element
// joining the line above when it starts in that line's upper half, each line read left to right. A
// band without text gives no line.

import type { Band, TextElement } from '../model';

export function bandLines(band: Band): TextElement[][] {
  const texts = band.elements
    .filter((element): element is TextElement => element.kind === 'text' && element.visible)
    .sort((a, b) => a.y - b.y || a.x - b.x);
  const lines: { top: number; half: number; elements: TextElement[] }[] = [];
  for (const element of texts) {
    const last = lines[lines.length - 1];
    if (last && element.y < last.top + last.half) last.elements.push(element);
    else lines.push({ top: element.y, half: Math.max(1, element.h / 2), elements: [element] });
  }
  return lines.map(line => line.elements.sort((a, b) => a.x - b.x));
}
