// The page's routes and address parameters: the hash picks the screen, "report" in the hash names a
// report, and the "open" query flag asks for the report the shell opened from disk.

export type Route = 'designer' | 'viewer' | 'designer-locked';

/** The screen for a location hash; anything unknown is the designer. */
export function routeOf(hash: string): Route {
  if (/^#\/viewer(\?|$)/.test(hash)) return 'viewer';
  if (/^#\/designer-locked(\?|$)/.test(hash)) return 'designer-locked';
  return 'designer';
}

/** The `report` parameter of a route hash such as "#/viewer?report=Q1"; an empty value counts as absent. */
export function reportParamOf(hash: string): string | undefined {
  const query = hash.indexOf('?');
  if (query < 0) return undefined;
  return new URLSearchParams(hash.slice(query + 1)).get('report') || undefined;
}

/** Whether the address asks to open the shell's last-opened report. */
export function hasOpenFlag(search: string): boolean {
  return new URLSearchParams(search).get('open') === '1';
}

/** The search part without any `open` parameter; the other parameters keep their order and spelling. */
export function searchWithoutOpen(search: string): string {
  const kept = search.replace(/^\?/, '').split('&').filter(part => part !== '' && decodeKey(part) !== 'open');
  return kept.length > 0 ? `?${kept.join('&')}` : '';
}

function decodeKey(part: string): string {
  const key = part.split('=')[0].replace(/\+/g, ' ');
  try {
    return decodeURIComponent(key);
  } catch {
    return key;
  }
}
