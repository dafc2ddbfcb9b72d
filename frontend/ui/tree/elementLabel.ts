// The name an element goes by in the side panels: its own name, else the name of its kind.

import type { ReportElement } from '../../model';
import { translate } from '../i18n/translate';

export function elementLabel(element: ReportElement): string {
  const name = element.name?.trim();
  return name ? name : translate(`toolbox.${element.kind}`);
}
