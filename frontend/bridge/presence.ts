// The shell counts as present only after it answered a ping as Corvana. Only a page served from the
// loopback names can reach it, so nowhere else is it asked.

import { shellFlags } from './shellFlags';
import type { DesktopApi } from './types';

const LOOPBACK_NAMES = ['localhost', '127.0.0.1'];

/** Pings the shell from a loopback page and records the outcome; answers whether the shell is present. */
export async function checkShellPresence(client: Pick<DesktopApi, 'ping'>,
  hostname: string = globalThis.location?.hostname ?? ''): Promise<boolean> {
  if (!LOOPBACK_NAMES.includes(hostname)) return shellFlags.shellPresent;
  const answer = await client.ping();
  shellFlags.setShellPresent(answer.ok);
  return answer.ok;
}
