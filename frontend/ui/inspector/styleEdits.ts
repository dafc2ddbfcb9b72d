// Style changes of one element. The document holds either a named style or an own style, so changing a
// member of an element with a named style gives it an own copy of that style with the change.

import { STYLE_MEMBERS, type ReportDocument, type ReportElement, type Style, type StyleMember } from '../../model';
import { orderedStyle } from '../rules/styleOverrides';

/** The element's style with `member` set to `value` (or removed when undefined); none when nothing is left. */
export function styleWithMember(doc: ReportDocument, element: ReportElement, member: StyleMember, value: unknown): Style | undefined {
  const ref = element.style;
  const base: Style = typeof ref === 'string' ? doc.styles.find(named => named.id === ref) ?? {} : ref ?? {};
  const copy: Record<string, unknown> = {};
  for (const name of STYLE_MEMBERS) copy[name] = base[name];
  copy[member] = value;
  const next = orderedStyle(copy as Style);
  return Object.keys(next).length === 0 ? undefined : next;
}
