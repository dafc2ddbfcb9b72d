// Numbers written the way a locale writes them: its grouping and decimal separators over the digits of
// toFixed, so the result never depends on the machine's locale data. "report" names the report's own
// locale; a report without one writes numbers as before (a point, no grouping).

/** Grouping and decimal separator of each locale a report may name. */
const SEPARATORS: Readonly<Record<string, readonly [group: string, decimal: string]>> = {
  'nl-NL': ['.', ','],
  'en-GB': [',', '.'],
  // French groups with a narrow no-break space, as the locale data of browsers does.
  'fr-FR': ['\u202f', ','],
};

export const NUMBER_LOCALES: readonly string[] = Object.keys(SEPARATORS);

/**
 * `fixed` (the text of toFixed) with the separators of `locale`; "report" stands for `reportLocale`.
 * Undefined when the locale is not known. Texts in exponent form stay as they are.
 */
export function localizedFixed(fixed: string, locale: string, reportLocale: string | null): string | undefined {
  const name = locale === 'report' ? reportLocale : locale;
  if (name === null) return fixed;
  const separators = Object.hasOwn(SEPARATORS, name) ? SEPARATORS[name] : undefined;
  if (separators === undefined) return undefined;
  if (!/^-?\d+(\.\d+)?$/.test(fixed)) return fixed;
  const [group, decimal] = separators;
  const [whole, fraction] = fixed.split('.');
  const sign = whole.startsWith('-') ? '-' : '';
  const digits = sign ? whole.slice(1) : whole;
  const grouped = digits.replace(/\B(?=(\d{3})+$)/g, group);
  return sign + grouped + (fraction === undefined ? '' : decimal + fraction);
}
