// Editing a text element in place: a text area over the element holding its text. Leaving it sends the
// new text as one step; Escape leaves it without a change. Keys typed here never reach the canvas.

import { useEffect, useRef } from 'preact/hooks';
import { documentStore } from '../../bridge/session';
import type { ReportElement } from '../../model';
import { translate } from '../i18n/translate';
import { runCommand } from './canvasCommands';
import { inlineEditId } from './canvasLive';
import type { DesignPage } from './designView';

function editedText(page: DesignPage, id: string): { element: ReportElement; top: number } | undefined {
  for (const { band, top } of page.bands) {
    const element = band.elements.find(e => e.id === id);
    if (element) return element.kind === 'text' ? { element, top } : undefined;
  }
  return undefined;
}

export function CanvasTextEditor({ page, zoom }: { page: DesignPage; zoom: number }) {
  const id = inlineEditId.value;
  const found = id ? editedText(page, id) : undefined;
  const area = useRef<HTMLTextAreaElement>(null);
  useEffect(() => {
    area.current?.focus();
    area.current?.select();
  }, [id]);
  if (!id || !found) return null;
  const { element, top } = found;
  const own = (element.props as { text?: unknown }).text;
  const original = typeof own === 'string' ? own : '';

  const finish = (save: boolean) => {
    if (inlineEditId.peek() !== id) return;
    inlineEditId.value = undefined;
    const text = area.current?.value ?? original;
    if (save && text !== original && documentStore.doc) {
      runCommand({ name: 'element.update', args: { elementId: id, patch: { props: { text } } }, label: 'inspector.text' });
    }
  };

  return (
    <textarea ref={area} class="canvas-text-editor" data-testid="inline-text" aria-label={translate('inspector.text')}
      defaultValue={original}
      style={{ left: `${(page.left + element.x) * zoom}px`, top: `${(top + element.y) * zoom}px`,
        width: `${Math.max(element.w, 40) * zoom}px`, height: `${Math.max(element.h, 20) * zoom}px`, fontSize: `${12 * zoom}px` }}
      onBlur={() => finish(true)}
      onPointerDown={event => event.stopPropagation()}
      onKeyDown={event => {
        if (event.key === 'Escape') { event.preventDefault(); event.stopPropagation(); finish(false); }
        if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) { event.preventDefault(); finish(true); }
      }} />
  );
}
