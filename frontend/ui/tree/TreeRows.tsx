// The two kinds of row of the structure tree: a band with its disclosure triangle, count, unpaired mark and
// group key, and an element beneath it. Only the row that holds the tree's tab stop is reachable with Tab.

import type { Band } from '../../model';
import { Icon } from '../designer/Icon';
import { setBandCollapsed } from '../editor/editorStore';
import { bandTitle } from '../editor/names';
import { translate } from '../i18n/translate';
import { elementHint } from './elementHint';
import { elementLabel } from './elementLabel';

export interface RowProps { rowId: string; tabStop: boolean; selected: boolean; onClick(event: MouseEvent): void }

export function BandRow({ rowId, tabStop, selected, onClick, band, position, count, current, expanded, onMenu }: RowProps & {
  band: Band; position: number; count: number; current: boolean; expanded: boolean; onMenu(event: MouseEvent): void;
}) {
  const unpaired = (band.type === 'group-header' || band.type === 'group-footer') && !band.group;
  const hasChildren = band.elements.length > 0;
  const classes = ['tree-row', 'tree-band', current && 'is-current', !band.visible && 'is-hidden'].filter(Boolean).join(' ');
  return (
    <li role="treeitem" class={classes} aria-level={1} aria-setsize={count} aria-posinset={position + 1}
      aria-expanded={hasChildren ? expanded : undefined} aria-selected={selected} tabIndex={tabStop ? 0 : -1}
      data-key={rowId} data-testid={`tree-band-${band.id}`} onClick={onClick} onContextMenu={onMenu}>
      <span class={`tree-twisty${expanded ? '' : ' is-collapsed'}`} aria-hidden="true"
        onClick={event => { if (hasChildren) { event.stopPropagation(); setBandCollapsed(band.id, expanded); } }}>
        {hasChildren && <Icon name="chevron" />}
      </span>
      <span class="tree-label">
        <span class="rail-name" title={band.group ? `${bandTitle(band)} · ${translate('group.by')}: ${band.group.by}` : bandTitle(band)}>
          {bandTitle(band)}{band.group && <span class="rail-hint"> {band.group.by}</span>}
        </span>
        {unpaired && <span class="tree-badge" data-testid="tree-unpaired">{translate('group.unpaired')}</span>}
      </span>
      <span class="rail-count">{band.elements.length}</span>
    </li>
  );
}

export function ElementRow({ rowId, tabStop, selected, onClick, band, position }: RowProps & { band: Band; position: number }) {
  const element = band.elements[position];
  const label = elementLabel(element);
  const hint = elementHint(element);
  const classes = ['tree-row', 'tree-element', !element.visible && 'is-hidden'].filter(Boolean).join(' ');
  return (
    <li role="treeitem" class={classes} aria-level={2} aria-setsize={band.elements.length} aria-posinset={position + 1}
      aria-selected={selected} tabIndex={tabStop ? 0 : -1} data-key={rowId} data-testid={`tree-element-${element.id}`}
      onClick={onClick}>
      <span class={`kind-swatch kind-${element.kind}`} aria-hidden="true" />
      <span class="rail-name" title={hint ? `${label} ${hint}` : label}>
        {label}{hint && <span class="rail-hint"> {hint}</span>}
      </span>
    </li>
  );
}
