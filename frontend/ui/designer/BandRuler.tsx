// The band names' column left of the desk, like a ruler: it stays in place when the desk scrolls sideways
// and follows it up and down, so the page alone fills the visible canvas (fit width fits the page to it).
// Each name selects its band on a click and carries the band's menu.

import type { RefObject } from 'preact';
import type { Band } from '../../model';
import { bandMenuItems } from '../editor/bandMenu';
import { activeBandId, select } from '../editor/editorStore';
import { bandTitle } from '../editor/names';
import { labelled, translate } from '../i18n/translate';
import { MenuButton } from './MenuButton';

// A long name wraps within its band's height. A band shorter than one line of the name (in pixels) gets
// its name in a smaller type cut to its height, so neighbouring names never run into each other at a
// small zoom; the full name stays in the tooltip and the structure tree.
const ONE_LINE = 15;

function nameStyle(bandPx: number) {
  if (bandPx >= ONE_LINE) return { maxHeight: `${bandPx - 2}px` };
  const size = Math.max(7, Math.min(11, bandPx - 3));
  return { maxHeight: `${Math.max(bandPx - 1, 0)}px`, fontSize: `${size}px`, lineHeight: 1.15 };
}

export function BandRuler({ bands, zoom, track }: {
  bands: readonly { band: Band; top: number }[]; zoom: number; track: RefObject<HTMLDivElement | null>;
}) {
  return (
    <div class="band-ruler">
      <div class="band-ruler-track" ref={track}>
        {bands.map(({ band, top }) => (
          <div key={band.id} class={`band-name${band.visible ? '' : ' is-hidden'}${band.id === activeBandId.value ? ' is-active' : ''}`}
            style={{ top: `${top * zoom}px`, height: `${band.height * zoom}px` }}>
            <span title={bandTitle(band)} aria-hidden="true" style={nameStyle(band.height * zoom)}
              onClick={() => select([], band.id)}>{bandTitle(band)}</span>
            <MenuButton label={labelled(translate('tree.band'), bandTitle(band))} class="tool band-menu-button" testId="canvas-band-menu"
              items={bandMenuItems(bands.map(b => b.band), band).map(({ label, disabled, run }) => ({ label, disabled, run }))}>
              <svg class="icon" viewBox="0 0 20 20" width="14" height="14" aria-hidden="true" focusable="false">
                <path d="M5 10h.01M10 10h.01M15 10h.01" fill="none" stroke="currentColor" stroke-width="2.4" stroke-linecap="round" />
              </svg>
            </MenuButton>
          </div>
        ))}
      </div>
    </div>
  );
}

/** Moves the ruler's names with the desk's vertical scroll. */
export function followDeskScroll(desk: HTMLElement, track: HTMLElement | null): void {
  if (track) track.style.transform = `translateY(${-desk.scrollTop}px)`;
}
