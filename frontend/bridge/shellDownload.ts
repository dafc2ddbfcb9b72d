// Files written into the shell's datasets folder. A ".cvn" file lands in the report library, so it gets
// a name no stored report has: an export never replaces a report.

import { firstFreeName } from './stems';
import type { ClientResult, DesktopApi, PathAnswer } from './types';

const CONTAINER_EXTENSION = '.cvn';
const MAX_DOWNLOAD_STEM = 104;

/** Sends the file to the shell; a report container is renamed to a free stem first. */
export async function downloadToShell(client: Pick<DesktopApi, 'download' | 'listReports'>,
  request: { name: string; mime: string; bytes: Uint8Array }): Promise<ClientResult<PathAnswer>> {
  if (!request.name.endsWith(CONTAINER_EXTENSION)) return client.download(request);
  // Without the list the free name is unknown, and guessing could replace a report.
  const reports = await client.listReports();
  if (!reports.ok) return reports;
  const stem = request.name.slice(0, -CONTAINER_EXTENSION.length);
  const free = firstFreeName(stem, new Set(reports.data.map(item => item.id)), MAX_DOWNLOAD_STEM);
  return client.download({ ...request, name: free + CONTAINER_EXTENSION });
}
