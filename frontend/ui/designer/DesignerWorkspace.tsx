// The designer's workspace: toolbar, the two side panels around the canvas, the status bar, the toasts
// and the preview, with the page's keyboard shortcuts. The full designer and the designer with locked data
// both show it; what starts and stops around it (storage, autosave, the shell's hooks) is theirs.

import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';
import {
  RAIL_LEFT_RANGE, RAIL_RIGHT_RANGE, railLeftCollapsed, railLeftWidth, railRightCollapsed, railRightWidth,
} from '../../bridge/prefs';
import { documentStore } from '../../bridge/session';
import { LazyPreviewDialog } from '../../preview';
import { LazyHelpScreens } from '../help/LazyHelpScreens';
import { activeBandId, selection } from '../editor/editorStore';
import { bandTitle } from '../editor/names';
import { translate } from '../i18n/translate';
import { lazyComponent } from '../lazyComponent';
import { InspectorPanel } from '../inspector/InspectorPanel';
import { ToolboxPanel } from '../toolbox/ToolboxPanel';
import { canvasZoom } from './designerView';
import { fitDeskWidth, useFitOnOpen } from './fitOnOpen';
import { PageCanvas } from './PageCanvas';
import { Rail } from './Rail';
import { onDesignerKey } from './shortcuts';
import { StatusBar } from './StatusBar';
import { clearToastsForPreview, followNotices, showToast } from './toasts';
import { Toasts } from './Toasts';
import { Toolbar } from './Toolbar';
import './designer.css';

// The left panel's other tabs are fetched when first shown: the first screen opens on the toolbox.
const StructurePanel = lazyComponent(() => import('../tree/StructurePanel').then(module => module.StructurePanel));
const LayersPanel = lazyComponent(() => import('../layers/LayersPanel').then(module => module.LayersPanel));
const DataPanel = lazyComponent(() => import('../datapanel/DataPanel').then(module => module.DataPanel));

/** The inspector's tab names what it shows: the report, the active band, or the selected elements. */
function inspectorTitle(): string {
  if (selection.value.length > 0) return translate('inspector.selection');
  const band = documentStore.doc?.bands.find(b => b.id === activeBandId.value);
  return band ? bandTitle(band) : translate('inspector.document');
}

export function DesignerWorkspace({ children }: { children?: ComponentChildren }) {
  const desk = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const stopNotices = followNotices();
    const stopPreviewClearing = clearToastsForPreview();
    window.addEventListener('keydown', onDesignerKey);
    return () => {
      window.removeEventListener('keydown', onDesignerKey);
      stopNotices();
      stopPreviewClearing();
    };
  }, []);

  useFitOnOpen(desk);
  const fitWidth = () => {
    const doc = documentStore.doc;
    if (desk.current && doc) canvasZoom.value = fitDeskWidth(desk.current, doc);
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
          { id: 'inspector', label: inspectorTitle(), content: () => <InspectorPanel /> },
        ]} />
      </div>
      <StatusBar />
      <Toasts />
      <LazyPreviewDialog onNotice={showToast} />
      <LazyHelpScreens />
      {children}
    </div>
  );
}
