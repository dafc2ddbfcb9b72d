// Month and day names for formatDate in a locale, from fixed tables so that a report prints the same
// names on every machine. With a locale the pattern also knows MMMM and MMM (the month's name, long and
// short) and EEEE and EEE (the weekday's), read in one pass so a name is never read as a pattern again.

interface DateNames {
  months: readonly string[];
  shortMonths: readonly string[];
  /** Sunday first, as Date.getUTCDay counts. */
  days: readonly string[];
  shortDays: readonly string[];
}

const words = (text: string) => text.split(' ');

const NAMES: Readonly<Record<string, DateNames>> = {
  'nl-NL': {
    months: words('januari februari maart april mei juni juli augustus september oktober november december'),
    shortMonths: words('jan feb mrt apr mei jun jul aug sep okt nov dec'),
    days: words('zondag maandag dinsdag woensdag donderdag vrijdag zaterdag'),
    shortDays: words('zo ma di wo do vr za'),
  },
  'en-GB': {
    months: words('January February March April May June July August September October November December'),
    shortMonths: words('Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec'),
    days: words('Sunday Monday Tuesday Wednesday Thursday Friday Saturday'),
    shortDays: words('Sun Mon Tue Wed Thu Fri Sat'),
  },
  'fr-FR': {
    months: words('janvier février mars avril mai juin juillet août septembre octobre novembre décembre'),
    shortMonths: words('janv. févr. mars avr. mai juin juil. août sept. oct. nov. déc.'),
    days: words('dimanche lundi mardi mercredi jeudi vendredi samedi'),
    shortDays: words('dim. lun. mar. mer. jeu. ven. sam.'),
  },
};

const TOKENS = /EEEE|EEE|MMMM|MMM|yyyy|MM|dd|HH|mm|ss/g;

/** The date parts as formatDate reads them: year, month, day, hour, minute, second, all as digits. */
export type DateParts = readonly [string, string, string, string, string, string];

/**
 * The pattern filled in `locale` (a name in the table, already resolved from "report"); undefined when
 * the locale is not in the table. A month outside 1..12 has no name and leaves the token as it is.
 */
export function localizedDate(parts: DateParts, pattern: string, locale: string): string | undefined {
  const names = Object.hasOwn(NAMES, locale) ? NAMES[locale] : undefined;
  if (names === undefined) return undefined;
  const [year, month, day, hour, minute, second] = parts;
  const m = Number(month) - 1;
  const weekday = new Date(Date.UTC(Number(year), m, Number(day))).getUTCDay();
  const values: Record<string, string | undefined> = {
    yyyy: year, MM: month, dd: day, HH: hour, mm: minute, ss: second,
    MMMM: names.months[m], MMM: names.shortMonths[m], EEEE: names.days[weekday], EEE: names.shortDays[weekday],
  };
  return pattern.replace(TOKENS, token => values[token] ?? token);
}
