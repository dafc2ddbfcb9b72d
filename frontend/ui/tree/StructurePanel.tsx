// The structure tree: the report's bands in document order with their elements beneath them. It shares the
// selection, the active band and the folded bands with the canvas, moves through the report by keyboard
// (a roving tab stop on one row) and offers adding groups and the band menu.

import { useEffect, useRef, useState } from 'preact/hooks';
import type { ReportDocument } from '../../model';
import { selectionForMove, treeKey, treeRows, type TreeRow } from '../canvas/treeKeys';
import { Icon } from '../designer/Icon';
import { bandMenuItems } from '../editor/bandMenu';
import { activeBandId, collapsedBands, revealRequest, select, selection, setBandCollapsed } from '../editor/editorStore';
import { bandTitle } from '../editor/names';
import { withDoc } from '../editor/withDoc';
import { translate } from '../i18n/translate';
import { addGroup, groupFields } from './addGroup';
import { BandMenuPopup } from './BandMenuPopup';
import { BandRow, ElementRow } from './TreeRows';
import { anchorHoldsSelection, rowKey, selectionForClick, selectionRowIndex } from './treeFocus';
import { anchorRowKey, focusedRowKey, handledReveal } from './treeState';
import './tree.css';

const TREE_KEYS = new Set(['ArrowDown', 'ArrowUp', 'Home', 'End', 'ArrowRight', 'ArrowLeft']);

interface OpenMenu { bandId: string; at: { x: number; y: number } }

export function StructurePanel() {
  return withDoc(doc => <StructureTree doc={doc} />, 'tree.empty');
}

function StructureTree({ doc }: { doc: ReportDocument }) {
  const list = useRef<HTMLUListElement>(null);
  const focusInside = useRef(false);
  const [menu, setMenu] = useState<OpenMenu | undefined>(undefined);
  // Where the list of fields to group on opens; the group is added only once the user picks one.
  const [groupMenuAt, setGroupMenuAt] = useState<{ x: number; y: number } | undefined>(undefined);
  const rows = treeRows(doc.bands, collapsedBands.value);
  const selected = new Set(selection.value);
  const active = activeBandId.value;

  // The tab stop: the remembered row while the tree has the focus, else the row of the selection, so that
  // coming back to the tree lands where the canvas left off. A remembered row that is gone falls back too.
  const fallback = selectionRowIndex(rows, doc.bands, selection.value, active);
  const remembered = rows.findIndex(r => rowKey(r) === focusedRowKey.value);
  const tabStop = focusInside.current && remembered >= 0 ? remembered : fallback;
  const anchor = rows.find(r => rowKey(r) === anchorRowKey.value);
  const bandById = new Map(doc.bands.map((band, position) => [band.id, { band, position }]));
  let bandRowIndex = 0;

  const rowElement = (key: string) => list.current?.querySelector<HTMLElement>(`[data-key="${CSS.escape(key)}"]`);

  // The focused row was removed while it had the focus: the focus moves on to the selection's row.
  useEffect(() => {
    if (!focusInside.current || remembered >= 0 || fallback < 0) return;
    const key = rowKey(rows[fallback]);
    focusedRowKey.value = key;
    if (!list.current?.contains(document.activeElement)) rowElement(key)?.focus();
  });

  // A reveal request from the canvas: unfold the element's band and scroll its row into view.
  const reveal = revealRequest.value;
  useEffect(() => {
    if (!reveal || reveal === handledReveal.request) return;
    handledReveal.request = reveal;
    const band = doc.bands.find(b => b.elements.some(e => e.id === reveal.elementId));
    if (band && collapsedBands.value.has(band.id)) setBandCollapsed(band.id, false);
    requestAnimationFrame(() => rowElement(`element:${reveal.elementId}`)?.scrollIntoView({ block: 'nearest' }));
  }, [reveal]);

  const focusRow = (row: TreeRow) => {
    focusedRowKey.value = rowKey(row);
    rowElement(rowKey(row))?.focus();
  };

  const moveTo = (index: number, shift: boolean) => {
    const next = selectionForMove(rows, anchor, index, shift);
    select(next.selection, next.activeBandId);
    anchorRowKey.value = rowKey(next.anchor);
    focusRow(rows[index]);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (!TREE_KEYS.has(event.key) || event.altKey || event.ctrlKey || event.metaKey) return;
    // The tree's keys stop here, also where they do nothing, so the canvas never nudges from the tree.
    event.preventDefault();
    event.stopPropagation();
    const result = treeKey(rows, tabStop, anchor, event.key, event.shiftKey);
    if (result.kind === 'move') moveTo(result.to, event.shiftKey);
    else if (result.kind === 'expand') setBandCollapsed(result.bandId, false);
    else if (result.kind === 'collapse') setBandCollapsed(result.bandId, true);
  };

  const onRowClick = (row: TreeRow, event: MouseEvent) => {
    if (row.kind === 'band') select([], row.bandId);
    else select(selectionForClick(selection.value, row.elementId, event.shiftKey || event.ctrlKey || event.metaKey), row.bandId);
    anchorRowKey.value = rowKey(row);
    focusRow(row);
  };

  // A right click, or the context-menu key on a focused row, which reports no pointer position.
  const openBandMenu = (bandId: string, event: MouseEvent) => {
    event.preventDefault();
    const row = (event.currentTarget as HTMLElement).getBoundingClientRect();
    const fromKeyboard = event.clientX === 0 && event.clientY === 0;
    select([], bandId);
    setMenu({ bandId, at: fromKeyboard ? { x: row.left + 24, y: row.bottom } : { x: event.clientX, y: event.clientY } });
  };

  const menuBand = menu && doc.bands.find(b => b.id === menu.bandId);
  const activeBand = doc.bands.find(b => b.id === active);
  return (
    <div class="tree-panel">
      <div class="panel-actions" role="toolbar" aria-label={translate('tabs.structure')}>
        <button type="button" class="tool tool-text" aria-haspopup="menu" aria-expanded={groupMenuAt !== undefined} data-testid="tree-add-group"
          onClick={event => {
            const rect = (event.currentTarget as HTMLElement).getBoundingClientRect();
            if (groupFields(doc).length === 0) addGroup();
            else setGroupMenuAt({ x: rect.left, y: rect.bottom + 4 });
          }}>
          <Icon name="plus" />{translate('tree.addGroup')}
        </button>
        <button type="button" class="tool tree-band-button" aria-haspopup="menu" aria-expanded={!!menuBand} disabled={!activeBand}
          title={translate('tree.band')} aria-label={translate('tree.band')} data-testid="tree-band-menu"
          onClick={event => {
            const rect = (event.currentTarget as HTMLElement).getBoundingClientRect();
            if (activeBand) setMenu({ bandId: activeBand.id, at: { x: rect.left, y: rect.bottom + 4 } });
          }}>
          <span aria-hidden="true">⋯</span>
        </button>
      </div>
      {rows.length === 0 ? <p class="rail-empty">{translate('tree.empty')}</p> : (
        <ul ref={list} class="tree" role="tree" aria-multiselectable="true" aria-label={translate('tabs.structure')}
          onKeyDown={onKeyDown} data-testid="tree"
          onFocusIn={event => {
            const key = (event.target as HTMLElement).dataset.key;
            // Coming back after the selection changed elsewhere, a Shift range starts from the selection's row.
            if (!focusInside.current && key && !anchorHoldsSelection(anchor, selection.value, activeBandId.value)) anchorRowKey.value = key;
            focusInside.current = true;
            if (key) focusedRowKey.value = key;
          }}
          onFocusOut={event => {
            const to = event.relatedTarget as Node | null;
            if (to && !list.current?.contains(to)) focusInside.current = false;
          }}>
          {rows.map((row, i) => {
            // Element rows follow their band's row directly, in the band's order.
            if (row.kind === 'band') bandRowIndex = i;
            const { band, position } = bandById.get(row.bandId)!;
            const common = { rowId: rowKey(row), tabStop: i === tabStop, onClick: (e: MouseEvent) => onRowClick(row, e) };
            return row.kind === 'band'
              ? <BandRow key={common.rowId} {...common} band={band} position={position} count={doc.bands.length}
                  selected={row.bandId === active && selection.value.length === 0} current={row.bandId === active}
                  expanded={!collapsedBands.value.has(band.id)} onMenu={e => openBandMenu(band.id, e)} />
              : <ElementRow key={common.rowId} {...common} band={band} position={i - bandRowIndex - 1}
                  selected={selected.has(row.elementId)} />;
          })}
        </ul>
      )}
      {groupMenuAt && (
        <BandMenuPopup label={translate('group.pickField')} at={groupMenuAt} onClose={() => setGroupMenuAt(undefined)}
          items={groupFields(doc).map(field => ({ id: `field-${field.id}`, label: field.label ?? field.id, disabled: false, run: () => addGroup(field.id) }))} />
      )}
      {menu && menuBand && (
        <BandMenuPopup label={bandTitle(menuBand)} items={bandMenuItems(doc.bands, menuBand)} at={menu.at}
          onClose={() => setMenu(undefined)} />
      )}
    </div>
  );
}
