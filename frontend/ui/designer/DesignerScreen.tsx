// The designer screen: toolbar, the two side panels around the canvas, the status bar, the toasts and
// the preview. Mounting it starts the bridge (storage, autosave, the shell's hooks and preferences);
// leaving it stops all of that again.

import { useEffect, useRef } from 'preact/hooks';
import { startDesigner } from '../../bridge/designerStartup';
import { embedState } from '../../bridge/embedState';
import {
  RAIL_LEFT_RANGE, RAIL_RIGHT_RANGE, railLeftCollapsed, railLeftWidth, railRightCollapsed, railRightWidth,
} from '../../bridge/prefs';
import { documentStore } from '../../bridge/session';
import { openPreview, PreviewDialog } from '../../preview';
import { pageSizePx } from '../../model';
import { translate } from '../i18n/translate';
import { followLibraryRequests, LibraryDialog, pageLibrary } from '../library';
import { canvasZoom, fitWidthZoom, zoomCanvasIn, zoomCanvasOut, zoomCanvasReset } from './designerView';
import { GUTTER_WIDTH, PageCanvas } from './PageCanvas';
import { Rail } from './Rail';
import { DataPanel } from '../datapanel/DataPanel';
import { InspectorPanel } from '../inspector/InspectorPanel';
import { LayersPanel } from '../layers/LayersPanel';
import { StructurePanel } from '../tree/StructurePanel';
import { ToolboxPanel } from '../toolbox/ToolboxPanel';
import { restoreRails, rememberRails } from './railState';
import { isTypingTarget, shortcutAction, type ShortcutAction } from './shortcuts';
import { StatusBar } from './StatusBar';
import { followNotices, showToast } from './toasts';
import { Toasts } from './Toasts';
import { Toolbar } from './Toolbar';
import './designer.css';

const SHORTCUTS: Record<ShortcutAction, () => void> = {
  undo: () => documentStore.undo(),
  redo: () => documentStore.redo(),
  preview: () => void openPreview(),
  zoomIn: zoomCanvasIn,
  zoomOut: zoomCanvasOut,
  zoomReset: zoomCanvasReset,
};

function onShortcut(event: KeyboardEvent): void {
  if (event.defaultPrevented || isTypingTarget(event.target)) return;
  const action = shortcutAction(event);
  if (!action) return;
  event.preventDefault();
  SHORTCUTS[action]();
}

export function DesignerScreen() {
  const desk = useRef<HTMLDivElement>(null);

  useEffect(() => {
    // The tab's panel values first, so that the shell's preferences, once they arrive, win.
    restoreRails();
    const stops = [rememberRails(), startDesigner(), followNotices(), followLibraryRequests()];
    window.addEventListener('keydown', onShortcut);
    return () => {
      window.removeEventListener('keydown', onShortcut);
      for (const stop of stops) stop();
    };
  }, []);

  const fitWidth = () => {
    const doc = documentStore.doc;
    if (!desk.current || !doc) return;
    const padding = parseFloat(getComputedStyle(desk.current).paddingLeft) || 0;
    // The band names' column and the frame's right padding sit beside the page.
    canvasZoom.value = fitWidthZoom(desk.current.clientWidth - GUTTER_WIDTH - 12, padding, pageSizePx(doc.page).width);
  };

  return (
    <div class="designer">
      <Toolbar onFitWidth={fitWidth} />
      <div class="designer-body">
        <Rail side="left" width={railLeftWidth} collapsed={railLeftCollapsed} range={RAIL_LEFT_RANGE} tabs={[
          { id: 'toolbox', label: translate('tabs.toolbox'), content: () => <ToolboxPanel /> },
          { id: 'structure', label: translate('tabs.structure'), content: () => <StructurePanel /> },
          { id: 'layers', label: translate('tabs.layers'), content: () => <LayersPanel /> },
          { id: 'data', label: translate('tabs.data'), content: () => <DataPanel /> },
        ]} />
        <PageCanvas deskRef={desk} />
        <Rail side="right" width={railRightWidth} collapsed={railRightCollapsed} range={RAIL_RIGHT_RANGE} tabs={[
          { id: 'inspector', label: translate('inspector.document'), content: () => <InspectorPanel /> },
        ]} />
      </div>
      <StatusBar />
      <Toasts />
      <PreviewDialog onNotice={showToast} />
      <LibraryDialog library={pageLibrary()} embed={embedState.active} />
    </div>
  );
}
