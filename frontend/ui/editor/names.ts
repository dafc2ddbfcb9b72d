// Names the designer shows for bands and page formats, shared by the canvas, the panels and the status bar.

import type { Band, ReportDocument } from '../../model';
import { translate } from '../i18n/translate';

export function bandTitle(band: Band): string {
  const type = translate(`bandType.${band.type}`);
  return band.group ? `${type} · ${translate('group.label', { level: band.group.level })}` : type;
}

export function formatName(doc: ReportDocument): string {
  const format = doc.page.format;
  if (format === 'custom') return translate('statusbar.pageCustom');
  // Paper sizes are written as printers name them: "A4", "A5", "Letter".
  return format === 'letter' ? 'Letter' : format.toUpperCase();
}
