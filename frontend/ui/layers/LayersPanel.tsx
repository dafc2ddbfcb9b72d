// The layers panel: the elements front-most first, of the active band or of the whole report, with a
// search field, a visibility and a lock toggle per element and buttons that change the drawing order of
// the selection. Clicking a name selects the element (Shift, Ctrl or Command add or remove it).

import type { ReportDocument, ReportElement } from '../../model';
import { activeBandId, select, selection } from '../editor/editorStore';
import { bandTitle } from '../editor/names';
import { withDoc } from '../editor/withDoc';
import { translate } from '../i18n/translate';
import { selectionForClick } from '../tree/treeFocus';
import { elementHint } from '../tree/elementHint';
import { elementLabel } from '../tree/elementLabel';
import { LayerIcon } from './LayerIcon';
import { reorder, toggleLocked, toggleVisible, type ZOrderMode } from './layerActions';
import { layerSections, type LayersMode } from './layerSections';
import { layersMode, layersQuery } from './layersState';
import './layers.css';

const MODES: readonly LayersMode[] = ['band', 'document'];
const ORDER: readonly ZOrderMode[] = ['front', 'forward', 'backward', 'back'];

export function LayersPanel() {
  return withDoc(doc => <Layers doc={doc} />, 'layers.empty');
}

function Layers({ doc }: { doc: ReportDocument }) {
  const mode = layersMode.value;
  const query = layersQuery.value;
  const sections = layerSections(doc.bands, mode, activeBandId.value, query);
  const selected = new Set(selection.value);
  const listed = sections.reduce((n, s) => n + s.elements.length, 0);
  const empty = query.trim() && doc.bands.some(b => b.elements.length > 0) ? 'layers.search.empty' : 'layers.empty';

  const onRowClick = (element: ReportElement, bandId: string, event: MouseEvent) => {
    const toggle = event.shiftKey || event.ctrlKey || event.metaKey;
    select(toggle ? selectionForClick(selection.value, element.id, true) : [element.id], bandId);
  };

  // Up and Down move between the names; they stop here so that the canvas does not nudge the selection.
  const onListKey = (event: KeyboardEvent) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    event.stopPropagation();
    const names = [...(event.currentTarget as HTMLElement).querySelectorAll<HTMLButtonElement>('.layer-name')];
    const at = names.indexOf(document.activeElement as HTMLButtonElement);
    names[Math.max(0, Math.min(names.length - 1, at + (event.key === 'ArrowDown' ? 1 : -1)))]?.focus();
  };

  return (
    <div class="layers-panel">
      <div class="layers-modes" role="group" aria-label={translate('tabs.layers')}>
        {MODES.map(m => (
          <button key={m} type="button" class="layers-mode" aria-pressed={mode === m} data-testid={`layers-mode-${m}`}
            onClick={() => { layersMode.value = m; }}>
            {translate(`layers.mode.${m}`)}
          </button>
        ))}
      </div>
      <input type="search" class="layers-search" placeholder={translate('layers.search')} aria-label={translate('layers.search')}
        value={query} onInput={event => { layersQuery.value = (event.target as HTMLInputElement).value; }} data-testid="layers-search" />
      <div class="layers-order" role="toolbar" aria-label={translate('history.zorder')}>
        {ORDER.map(m => (
          <button key={m} type="button" class="tool" disabled={selection.value.length === 0} data-testid={`layers-${m}`}
            title={translate(`ctxmenu.element.${m}`)} aria-label={translate(`ctxmenu.element.${m}`)}
            onClick={() => reorder(selection.value, m)}>
            <LayerIcon name={m} />
          </button>
        ))}
      </div>
      {listed === 0 ? <p class="rail-empty">{translate(empty)}</p> : (
        <div class="layers-list" onKeyDown={onListKey} data-testid="layers">
          {sections.map(({ band, elements }) => elements.length > 0 && (
            <section key={band.id} class="layers-section" aria-label={bandTitle(band)}>
              <h3 class="layers-band">{bandTitle(band)}</h3>
              <ul class="layers-rows">
                {elements.map(element => (
                  <li key={element.id} class={`layer-row${selected.has(element.id) ? ' is-selected' : ''}${element.visible ? '' : ' is-hidden'}`}
                    data-testid={`layer-${element.id}`}>
                    <button type="button" class="layer-name" aria-pressed={selected.has(element.id)}
                      onClick={event => onRowClick(element, band.id, event)}>
                      <span class={`kind-swatch kind-${element.kind}`} aria-hidden="true" />
                      <span class="rail-name">{elementLabel(element)}<LayerHint element={element} /></span>
                    </button>
                    <button type="button" class={`tool layer-toggle${element.visible ? '' : ' is-on'}`} aria-pressed={element.visible}
                      title={`${translate('layers.toggleVisible')} (${translate('layers.visible')})`}
                      aria-label={`${translate('layers.toggleVisible')}: ${elementLabel(element)}`}
                      data-testid={`layer-visible-${element.id}`} onClick={() => toggleVisible(element)}>
                      <LayerIcon name={element.visible ? 'visible' : 'hidden'} />
                    </button>
                    <button type="button" class={`tool layer-toggle${element.locked ? ' is-on' : ''}`} aria-pressed={element.locked}
                      title={`${translate('layers.toggleLock')} (${translate('layers.locked')})`}
                      aria-label={`${translate('layers.toggleLock')}: ${elementLabel(element)}`}
                      data-testid={`layer-lock-${element.id}`} onClick={() => toggleLocked(element)}>
                      <LayerIcon name={element.locked ? 'locked' : 'unlocked'} />
                    </button>
                  </li>
                ))}
              </ul>
            </section>
          ))}
        </div>
      )}
    </div>
  );
}

function LayerHint({ element }: { element: ReportElement }) {
  const hint = elementHint(element);
  return hint ? <span class="rail-hint"> {hint}</span> : null;
}
