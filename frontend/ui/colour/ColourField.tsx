// The inspector's colour field: typed colours, palette and recent swatches, reset to the inherited colour,
// the screen eyedropper where the browser has one, and a warning when text would be hard to read.
// Only normalised colours (or none, for reset) ever reach `onCommit`. The swatches open under the field.

import { useSignal } from '@preact/signals';
import { useRef } from 'preact/hooks';
import type { Style } from '../../model';
import { sessionStore } from '../../preview/sessionStore';
import { locale } from '../i18n/locale';
import { translate } from '../i18n/translate';
import {
  MINIMUM_CONTRAST, buildPalette, contrastRatio, formatRatio, isPartlyTransparent, normalizeColour, shownColour,
} from './colours';
import './colour.css';

const ERROR_SHOWN_MS = 2000;

export interface ColourFieldProps {
  value: string | undefined;
  /** The colour that applies when `value` is none. */
  resolved?: string;
  /** The colour the value must stand out against, such as the background behind text. */
  contrastWith?: string;
  /** A conditional rule overrides the value. */
  marked?: boolean;
  /** The document's named styles, whose colours add to the palette. */
  styles?: readonly Style[];
  /** Returns an error code when the document refused the colour. */
  onCommit: (colour: string | undefined) => string | undefined | void;
  /** The name of the colour, for the entry and the swatch button. */
  label?: string;
}

interface EyeDropperApi { open(): Promise<{ sRGBHex: string }> }
type EyeDropperConstructor = new () => EyeDropperApi;

function eyeDropper(): EyeDropperConstructor | undefined {
  return (globalThis as { EyeDropper?: EyeDropperConstructor }).EyeDropper;
}

export function ColourField({ value, resolved, contrastWith, marked, styles = [], onCommit, label }: ColourFieldProps) {
  const message = useSignal<string | undefined>(undefined);
  const open = useSignal(false);
  const root = useRef<HTMLDivElement>(null);
  const opener = useRef<HTMLButtonElement>(null);
  const recent = sessionStore.recentColours;
  const palette = buildPalette(styles, recent);
  const shown = shownColour(value, resolved);
  const ratio = contrastWith ? contrastRatio(normalizeColour(value) ?? resolved, contrastWith) : undefined;

  const showMessage = (text: string) => {
    message.value = text;
    setTimeout(() => { if (message.value === text) message.value = undefined; }, ERROR_SHOWN_MS);
  };

  /** False when the document refused the colour. */
  const commit = (colour: string | undefined): boolean => {
    const code = onCommit(colour);
    if (code) {
      showMessage(translate('error.' + code));
      return false;
    }
    message.value = undefined;
    if (colour) sessionStore.addRecentColour(colour);
    return true;
  };

  const pickSwatch = (colour: string | undefined) => {
    commit(colour);
    open.value = false;
    opener.current?.focus();
  };

  const pickFromScreen = async () => {
    const Dropper = eyeDropper();
    if (!Dropper) return;
    try {
      const colour = normalizeColour((await new Dropper().open()).sRGBHex);
      if (colour) pickSwatch(colour);
    } catch {
      // The user cancelled the picker.
    }
  };

  const swatches = (colours: readonly string[]) => colours.map((colour) => (
    <button type="button" key={colour} class="colour-swatch" title={colour} aria-label={colour}
      style={{ background: colour.slice(0, 7) }} onClick={() => pickSwatch(colour)} />
  ));

  return (
    <div class="colour-field" ref={root}
      onKeyDown={(event) => {
        if (event.key !== 'Escape' || !open.value) return;
        event.preventDefault();
        event.stopPropagation();
        open.value = false;
        opener.current?.focus();
      }}
      onFocusOut={(event) => {
        // The swatches close once the focus leaves the field as a whole.
        if (!root.current?.contains(event.relatedTarget as Node | null)) open.value = false;
      }}>
      <div class="colour-row">
        <span class="colour-swatch-box">
          <button type="button" ref={opener} class={value === undefined ? 'colour-shown inherited' : 'colour-shown'}
            style={{ '--swatch': shown }} aria-expanded={open.value} aria-haspopup="true"
            aria-label={`${label ?? translate('inspector.colorPalette')}: ${isPartlyTransparent(value) ? normalizeColour(value) : shown}`}
            title={isPartlyTransparent(value) ? normalizeColour(value) : shown}
            onClick={() => { open.value = !open.value; }} />
          {/* The markers sit on the swatch's corners, so the entry keeps its room in a narrow panel. */}
          {marked && <span class="colour-badge colour-marked" role="img" aria-label={translate('rules.marked')} title={translate('rules.marked')} />}
          {ratio !== undefined && ratio < MINIMUM_CONTRAST && (
            <span class="colour-badge colour-contrast" role="img" data-testid="colour-contrast"
              aria-label={translate('inspector.contrastLow', { ratio: formatRatio(ratio, locale.value) })}
              title={translate('inspector.contrastLow', { ratio: formatRatio(ratio, locale.value) })}>!</span>
          )}
        </span>
        <input type="text" class="colour-entry" value={value ?? ''} spellcheck={false} aria-label={label}
          placeholder={translate('inspector.colorInherited')} title={value === undefined ? translate('inspector.colorInherited') : undefined}
          onChange={(event) => {
            const input = event.currentTarget;
            const typed = input.value.trim();
            const colour = normalizeColour(typed);
            // An emptied entry means "inherit", like the reset button.
            if (typed !== '' && !colour) showMessage(translate('inspector.colorInvalid'));
            const accepted = (typed === '' || colour !== undefined) && commit(colour);
            input.value = accepted ? colour ?? '' : value ?? '';
          }} />
        {isPartlyTransparent(value) && <span class="colour-flag" title={normalizeColour(value)} aria-hidden="true">◐</span>}
        <button type="button" class="colour-reset" disabled={value === undefined} onClick={() => commit(undefined)}
          aria-label={translate('inspector.colorReset')} title={translate('inspector.colorReset')}>×</button>
      </div>
      {open.value && (
        <div class="colour-popover">
          <div class="colour-palette" role="group" aria-label={translate('inspector.colorPalette')}>{swatches(palette)}</div>
          {recent.length > 0 && <>
            <div class="colour-heading">{translate('inspector.colorRecent')}</div>
            <div class="colour-recent" role="group" aria-label={translate('inspector.colorRecent')}>{swatches(recent)}</div>
          </>}
          {eyeDropper() && <button type="button" class="colour-eyedropper" onClick={pickFromScreen}>{translate('inspector.colorEyedropper')}</button>}
        </div>
      )}
      {message.value && <div class="colour-message" role="alert">{message.value}</div>}
    </div>
  );
}
