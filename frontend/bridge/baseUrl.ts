// Where the shell answers. The shell binds the first free port of 8377..8387 and serves the page itself,
// so a page loaded from a loopback origin talks to that same origin; anywhere else the first port is tried.

export const SHELL_BASE_URL = 'http://127.0.0.1:8377';

const SHELL_HOSTS = ['127.0.0.1', 'localhost'];

/** The page's own origin when the shell could be serving it, else `SHELL_BASE_URL`. */
export function defaultBaseUrl(page: { protocol: string; hostname: string; origin: string } | undefined =
  globalThis.location): string {
  if (page && page.protocol === 'http:' && SHELL_HOSTS.includes(page.hostname)) return page.origin;
  return SHELL_BASE_URL;
}
