// Templates kept by the shell in its templates folder.

import { cvnError, fail, parseDocument } from '../model';
import type { TemplateSource } from './libraryTypes';
import type { DesktopApi } from './types';

export function createDesktopTemplates(client: DesktopApi): TemplateSource {
  return {
    async listTemplates() {
      const list = await client.listTemplates();
      return list.ok ? list.data.map(item => ({ id: item.id, name: item.name, savedAt: item.modifiedAt })) : [];
    },
    async readTemplate(id) {
      const answer = await client.getTemplate(id);
      if (!answer.ok) return fail(cvnError('no-doc-json', `template ${id} bestaat niet`));
      return parseDocument(answer.data);
    },
  };
}
