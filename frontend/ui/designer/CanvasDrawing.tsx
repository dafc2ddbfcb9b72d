// One element's drawing on the canvas, in its own absolutely placed layer so a drag can move it with a CSS
// transform alone. Layers whose ops did not change keep their DOM between document changes.

import { memo } from 'preact/compat';
import type { HtmlBox } from '../../preview/types';

const PLACEHOLDER_BORDER = { border: '1px dashed #999', boxSizing: 'border-box' };

function OpBox({ box, placeholderText }: { box: HtmlBox; placeholderText: string }) {
  const className = box.classes.length > 0 ? box.classes.join(' ') : undefined;
  switch (box.kind) {
    case 'img': return <img class={className} style={box.style} src={box.src} alt="" draggable={false} />;
    case 'placeholder':
      return <div class="preview-placeholder" style={{ ...box.style, ...PLACEHOLDER_BORDER }}>{placeholderText}</div>;
    case 'div': return <div class={className} style={box.style}>{box.text}</div>;
  }
}

export interface CanvasDrawingProps {
  elementId: string;
  boxes: HtmlBox[];
  /** A text standing for the boxes, so unchanged drawings are not drawn again. */
  signature: string;
  placeholderText: string;
}

function Drawing({ elementId, boxes, placeholderText }: CanvasDrawingProps) {
  return (
    <div class="canvas-drawing" data-drawing={elementId}>
      {boxes.map((box, i) => <OpBox key={i} box={box} placeholderText={placeholderText} />)}
    </div>
  );
}

export const CanvasDrawing = memo(Drawing, (a, b) =>
  a.signature === b.signature && a.placeholderText === b.placeholderText);
