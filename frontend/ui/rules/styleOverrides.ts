// The style a rule overrides: which members a kind offers, the value a member starts from when it is
// turned on, the rule's summary and the members the inspector marks. Overrides keep the fixed member order.

import { STYLE_DEFAULTS } from '../../engine/layout';
import { STYLE_MEMBERS, def } from '../../model/registry';
import type { Condition, ElementKind, Style, StyleMember } from '../../model/types';
import { translate } from '../i18n/translate';

/** The members a kind's rules may override: the kind's style members, or all fourteen when it names none. */
export function overridableMembers(kind: ElementKind): readonly StyleMember[] {
  const members = def(kind).styleMembers;
  return members.length === 0 ? STYLE_MEMBERS : STYLE_MEMBERS.filter(member => members.includes(member));
}

// A member turned on should change something visibly, so flags start on and colours start set.
const STARTING_OVERRIDES: Style = { bold: true, italic: true, underline: true, background: '#ffffff', borderColor: '#000000' };

export function startingValue<M extends StyleMember>(member: M): NonNullable<Style[M]> {
  const value = STARTING_OVERRIDES[member] ?? STYLE_DEFAULTS[member];
  return value as NonNullable<Style[M]>;
}

/** The overrides with `member` turned on (from its starting value) or off. */
export function toggleOverride(style: Style, member: StyleMember, on: boolean): Style {
  const next: Record<string, unknown> = { ...style };
  if (on) next[member] = style[member] ?? startingValue(member);
  else delete next[member];
  return orderedStyle(next as Style);
}

/** Only the members that are set, in the fixed member order. */
export function orderedStyle(style: Style): Style {
  const ordered: Record<string, unknown> = {};
  for (const member of STYLE_MEMBERS) {
    if (style[member] !== undefined) ordered[member] = style[member];
  }
  return ordered as Style;
}

// padding and lineHeight have no inspector label and go by their own names.
export function memberLabel(member: StyleMember): string {
  return member === 'padding' || member === 'lineHeight' ? member : translate(`inspector.${member}`);
}

export function styleSummary(style: Style): string {
  const labels = STYLE_MEMBERS.filter(member => style[member] !== undefined).map(memberLabel);
  if (labels.length === 0) return translate('rules.styleEmpty');
  return labels.slice(0, 3).join(', ') + (labels.length > 3 ? '…' : '');
}

/** The members some rule overrides; the inspector marks them with "rules.marked". */
export function markedMembers(rules: readonly Condition[] | undefined): Set<StyleMember> {
  return new Set((rules ?? []).flatMap(rule => STYLE_MEMBERS.filter(member => rule.style[member] !== undefined)));
}
