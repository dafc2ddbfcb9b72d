// How the panel reaches a REST source: through the shell's data-source proxy when a shell answered (the
// page then runs under the shell's origin, and the proxy is not bound by the browser's cross-origin
// rules), else the page fetches it itself.

import { createHttpDesktopApi } from '../../bridge/client';
import { shellFlags } from '../../bridge/shellFlags';
import type { DesktopApi } from '../../bridge/types';
import type { RestFetchSettings } from '../../data';

let client: DesktopApi | undefined;

export function restSettings(extra: Pick<RestFetchSettings, 'signal' | 'onPage'> = {}): RestFetchSettings {
  if (!shellFlags.shellPresent) return { transport: 'direct', ...extra };
  client ??= createHttpDesktopApi();
  return { transport: 'proxy', proxy: client.proxy, ...extra };
}
