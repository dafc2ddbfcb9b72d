// Names the designer shows for bands and page formats, shared by the canvas, the panels and the status bar.

import type { Band, ReportDocument } from '../../model';
import { translate } from '../i18n/translate';

export function bandTitle(band: Band): string {
  const type = translate(`bandType.${band.type}`);
  return band.group ? `${type} · ${translate('group.label', { level: band.group.level })}` : type;
}

export function formatName(doc: ReportDocument): string {
  return paperName(doc.page.format);
}

/** A paper format's name as printers write it ("A4", "Letter"); a custom size is a word, so it is translated. */
export function paperName(format: ReportDocument['page']['format']): string {
  if (format === 'custom') return translate('statusbar.pageCustom');
  return format === 'letter' ? 'Letter' : format.toUpperCase();
}
