// Page settings. The unit cannot change without converting the margins, so a switch is refused; the
// result must keep a custom size within range, the margins non-negative and every member sound. The
// report's locale (how formatNumber(…, 'report') writes) is set beside them; null removes it.

import * as v from 'valibot';
import { CUSTOM_PAGE_MAX_MM, CUSTOM_PAGE_MIN_MM } from '../pageSize';
import { watermarkSchema } from '../schema';
import type { Page, ReportLocale, Watermark } from '../types';
import { command } from './command';
import { merged, mergeInto } from './merge';
import { invalidArgs } from './rejected';
import { checked, pageShape, patchOf } from './shapes';

export type PagePatch = Partial<Omit<Page, 'watermark' | 'margins'>> & {
  margins?: Partial<Page['margins']>;
  watermark?: Watermark | null;
};

const LOCALES: readonly unknown[] = ['nl-NL', 'en-GB', 'fr-FR'];

const inRange = (mm: unknown) => typeof mm === 'number' && mm >= CUSTOM_PAGE_MIN_MM && mm <= CUSTOM_PAGE_MAX_MM;

export const pageCommands = [
  command<{ patch: PagePatch }>('page.update', (draft, { patch }, base) => {
    const { watermark, margins, ...members } = patchOf<PagePatch>(patch);
    if (members.unit !== undefined && members.unit !== base.page.unit) {
      invalidArgs('Unit-wissel (mm↔px) zonder conversie is niet toegestaan');
    }
    let nextWatermark: Watermark | undefined = base.page.watermark;
    if (watermark === null) nextWatermark = undefined;
    else if (watermark !== undefined) {
      const result = v.safeParse(watermarkSchema, watermark);
      nextWatermark = result.success ? result.output : invalidArgs('Ongeldige watermerkinstellingen');
    }
    // Margins are merged member by member, so a patch of one side keeps the others.
    const next = { ...merged(base.page, members), margins: { ...base.page.margins, ...margins }, watermark: nextWatermark };
    if (next.format === 'custom' && !(inRange(next.widthMm) && inRange(next.heightMm))) {
      invalidArgs('Custom-formaat vereist afmetingen binnen 12..2160 mm');
    }
    if (Object.values(next.margins).some(m => !(typeof m === 'number' && m >= 0))) invalidArgs('Marge mag niet negatief zijn');
    checked(pageShape, next, 'Ongeldige pagina-instellingen');

    mergeInto(draft.page, members);
    if (margins) mergeInto(draft.page.margins, margins);
    if (watermark === null) delete draft.page.watermark;
    else if (watermark !== undefined) draft.page.watermark = nextWatermark;
  }),
  command<{ locale: ReportLocale | null }>('locale.set', (draft, args) => {
    const locale = args?.locale;
    if (locale === null) delete draft.locale;
    else if (LOCALES.includes(locale)) draft.locale = locale;
    else invalidArgs(`Onbekende locale '${String(locale)}'`);
  }),
];
