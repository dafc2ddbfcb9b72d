// Reading a .cvn file the user picked to import. A file that is no ZIP archive at all is no Corvana
// report, and saying so helps more than the container's own complaint about its doc.json.

import { readContainer, type ContainerContent } from '../../model';
import { readZipDirectory } from '../../model/zipDirectory';
import { errorText, translate } from '../i18n/translate';

/** The container's content, or the message that explains why it cannot be imported. */
export function readImportedContainer(bytes: Uint8Array): { ok: true; value: ContainerContent } | { ok: false; message: string } {
  const content = readContainer(bytes);
  if (content.ok) return content;
  const message = readZipDirectory(bytes).ok ? errorText(content.error.code || 'doc') : translate('library.notCorvana');
  return { ok: false, message };
}
