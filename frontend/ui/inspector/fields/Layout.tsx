// The inspector's layout pieces: sections with a header, and rows with the label left of a compact
// control. A row that wraps one control is its label, so clicking the text focuses the control.

import type { ComponentChildren } from 'preact';

export function Section({ title, children, hint }: { title: string; children: ComponentChildren; hint?: string }) {
  return (
    <section class="insp-section" aria-label={title}>
      <h3 class="insp-section-title" title={hint}>{title}</h3>
      {children}
    </section>
  );
}

/** One label and one control; a wide one sits under its label, for choices whose texts need the panel's width. */
export function Field({ label, title, marked, children, wide }: { label: string; title?: string; marked?: string; children: ComponentChildren;
  wide?: boolean }) {
  return (
    <label class={wide ? 'insp-row insp-row-wide' : 'insp-row'}>
      <span class="insp-label" title={title ?? label}>{label}{marked && <span class="insp-marked" title={marked}> ●</span>}</span>
      <span class="insp-control">{children}</span>
    </label>
  );
}

/** One label over a control made of several parts (colour field, expression input, button row). */
export function GroupField({ label, title, children, wide }: { label: string; title?: string; children: ComponentChildren; wide?: boolean }) {
  return (
    <div class={wide ? 'insp-row insp-row-wide' : 'insp-row'} role="group" aria-label={label}>
      <span class="insp-label" title={title ?? label}>{label}</span>
      <div class="insp-control">{children}</div>
    </div>
  );
}

/** A check box with its label right of it: flags read as one line even in a narrow panel. */
export function CheckRow({ label, marked, children }: { label: string; marked?: string; children: ComponentChildren }) {
  return (
    <label class="insp-check">
      {children}
      <span class="insp-check-label">{label}{marked && <span class="insp-marked" title={marked}> ●</span>}</span>
    </label>
  );
}
