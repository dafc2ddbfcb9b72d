// One rendered page as Preact elements: a box of the page's size holding one positioned box per op.
// The preview and the print root both draw pages through this component.

import { px } from './cssValues';
import { opsToHtml } from './opsToHtml';
import type { HtmlBox, RenderedPage, ResolveSource } from './types';

const PLACEHOLDER_BORDER = { border: '1px dashed #999', boxSizing: 'border-box' };

export interface RenderedPageProps {
  page: RenderedPage;
  resolveSource: ResolveSource;
  /** The text written into an image that has no source. */
  placeholderText: string;
  class: string;
}

export function RenderedPageView({ page, resolveSource, placeholderText, class: className }: RenderedPageProps) {
  return (
    <div class={className} style={{ position: 'relative', overflow: 'hidden', width: px(page.width), height: px(page.height) }}>
      {page.ops.map((op, i) => <OpBox key={i} box={opsToHtml(op, resolveSource)} placeholderText={placeholderText} />)}
    </div>
  );
}

function OpBox({ box, placeholderText }: { box: HtmlBox; placeholderText: string }) {
  const className = box.classes.length > 0 ? box.classes.join(' ') : undefined;
  switch (box.kind) {
    case 'img': return <img class={className} style={box.style} src={box.src} alt="" />;
    case 'placeholder':
      return <div class="preview-placeholder" style={{ ...box.style, ...PLACEHOLDER_BORDER }}>{placeholderText}</div>;
    case 'div': return <div class={className} style={box.style}>{box.text}</div>;
  }
}
