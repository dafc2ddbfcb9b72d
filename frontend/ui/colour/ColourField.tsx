// The inspector's colour field: typed colours, palette and recent swatches, reset to the inherited colour,
// the screen eyedropper where the browser has one, and a warning when text would be hard to read.
// Only normalised colours (or none, for reset) ever reach `onCommit`.

import { useSignal } from '@preact/signals';
import type { Style } from '../../model';
import { sessionStore } from '../../preview/sessionStore';
import { locale } from '../i18n/locale';
import { translate } from '../i18n/translate';
import {
  MINIMUM_CONTRAST, buildPalette, contrastRatio, formatRatio, isPartlyTransparent, normalizeColour, shownColour,
} from './colours';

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
}

interface EyeDropperApi { open(): Promise<{ sRGBHex: string }> }
type EyeDropperConstructor = new () => EyeDropperApi;

function eyeDropper(): EyeDropperConstructor | undefined {
  return (globalThis as { EyeDropper?: EyeDropperConstructor }).EyeDropper;
}

export function ColourField({ value, resolved, contrastWith, marked, styles = [], onCommit }: ColourFieldProps) {
  const message = useSignal<string | undefined>(undefined);
  const recent = sessionStore.recentColours;
  const palette = buildPalette(styles, recent);
  const shown = shownColour(value, resolved);
  const ratio = contrastWith ? contrastRatio(normalizeColour(value) ?? resolved, contrastWith) : undefined;

  /** False when the document refused the colour. */
  const commit = (colour: string | undefined): boolean => {
    const code = onCommit(colour);
    if (code) {
      const text = translate('error.' + code);
      message.value = text;
      setTimeout(() => { if (message.value === text) message.value = undefined; }, ERROR_SHOWN_MS);
      return false;
    }
    message.value = undefined;
    if (colour) sessionStore.addRecentColour(colour);
    return true;
  };

  const pickFromScreen = async () => {
    const Dropper = eyeDropper();
    if (!Dropper) return;
    try {
      const colour = normalizeColour((await new Dropper().open()).sRGBHex);
      if (colour) commit(colour);
    } catch {
      // The user cancelled the picker.
    }
  };

  const swatches = (colours: readonly string[]) => colours.map((colour) => (
    <button type="button" key={colour} class="colour-swatch" title={colour} style={{ background: colour.slice(0, 7) }}
      onClick={() => commit(colour)} />
  ));

  return (
    <div class="colour-field">
      <span class="colour-shown" style={{ background: shown }}
        title={isPartlyTransparent(value) ? normalizeColour(value) : shown} />
      <input type="text" value={value ?? ''} placeholder={translate('inspector.colorInherited')}
        onChange={(event) => {
          const input = event.currentTarget;
          const typed = input.value.trim();
          const colour = normalizeColour(typed);
          // An emptied entry means "inherit", like the reset button.
          if (typed !== '' && !colour) message.value = translate('inspector.colorInvalid');
          const accepted = (typed === '' || colour !== undefined) && commit(colour);
          if (!accepted) input.value = value ?? '';
        }} />
      {value === undefined && <span class="colour-inherited">{translate('inspector.colorInherited')}</span>}
      {isPartlyTransparent(value) && <span class="colour-transparent" aria-hidden="true">◐</span>}
      {marked && <span class="colour-marked" title={translate('rules.marked')}>●</span>}
      {ratio !== undefined && ratio < MINIMUM_CONTRAST && (
        <span class="colour-contrast" role="img" title={translate('inspector.contrastLow', { ratio: formatRatio(ratio, locale.value) })}>⚠</span>
      )}
      <button type="button" onClick={() => commit(undefined)}>{translate('inspector.colorReset')}</button>
      {eyeDropper() && <button type="button" onClick={pickFromScreen}>{translate('inspector.colorEyedropper')}</button>}
      <div class="colour-palette" aria-label={translate('inspector.colorPalette')}>{swatches(palette)}</div>
      {recent.length > 0 && <div class="colour-recent" aria-label={translate('inspector.colorRecent')}>{swatches(recent)}</div>}
      {message.value && <div class="colour-message" role="alert">{message.value}</div>}
    </div>
  );
}
