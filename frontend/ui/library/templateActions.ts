// The templates tab: opening a built-in starter or a user template as a new report, and, without a
// shell, keeping the user's own templates (save the open report, import, rename, delete with undo,
// export). In embed mode the user templates are the shell's and only open.

import { documentStore } from '../../bridge/session';
import { timeValue } from '../../bridge/timeValue';
import type { RenderClient } from '../../engine/worker/client';
import { assetBytesOf, CONTAINER_MIME, downloadName, writeContainer, type ReportDocument, type Result } from '../../model';
import { loadStarter, STARTERS, type StarterId } from '../../templates/starters';
import { translate } from '../i18n/translate';
import { readImportedContainer } from './importedContainer';
import type { LibraryHost } from './host';
import { starterKey, withEntry, type LibraryState } from './libraryState';
import { renamedName } from './names';
import { createPreviewQueue } from './previewQueue';
import { errorThumb, needsThumb, renderThumb } from './thumbs';
import type { UserTemplates } from './userTemplates';
import { offeredStarters } from './visibleLists';

export interface TemplateContext {
  host: LibraryHost;
  state: LibraryState;
  render?: RenderClient['render'];
  openAsNew(doc: ReportDocument, store?: boolean): Promise<boolean>;
  close(): void;
  fault(code: string | undefined): void;
}

const isStarterKey = (key: string) => key.startsWith(starterKey(''));

export function createTemplateActions({ host, state, render, openAsNew, close, fault }: TemplateContext) {
  const versionOf = (key: string) =>
    (isStarterKey(key) ? 0 : timeValue(state.templates.value?.find(template => template.id === key)?.savedAt ?? ''));
  const nameOf = (id: string) => state.templates.value?.find(template => template.id === id)?.name ?? id;

  async function documentOf(key: string): Promise<Result<ReportDocument>> {
    if (isStarterKey(key)) return loadStarter(key.slice(starterKey('').length) as StarterId);
    const source = host.templates();
    return source ? source.readTemplate(key) : { ok: false, error: { code: 'storage-unavailable', message: 'geen templates' } };
  }

  const queue = createPreviewQueue(async key => {
    const version = versionOf(key);
    const loaded = await documentOf(key);
    const thumb = loaded.ok ? await renderThumb(loaded.value, version, render) : errorThumb(version);
    state.templateThumbs.value = withEntry(state.templateThumbs.value, key, thumb);
  });

  async function reloadTemplates(): Promise<void> {
    try {
      state.templates.value = (await host.templates()?.listTemplates()) ?? [];
    } catch {
      // The templates are an extra; the reports stay usable without them.
    }
    const keys = [
      ...offeredStarters(STARTERS, host.embed).map(starter => starterKey(starter.id)),
      ...(state.templates.value ?? []).map(template => template.id),
    ];
    for (const key of keys) if (needsThumb(state.templateThumbs.value.get(key), versionOf(key))) queue.add(key);
  }

  async function openStarter(id: StarterId): Promise<void> {
    close();
    const loaded = await loadStarter(id);
    if (!loaded.ok) return fault(loaded.error.code);
    // A starter looked at and left unchanged leaves no copy behind.
    if (await openAsNew(loaded.value, false)) host.toast('info', translate('feedback.templateOpened'));
  }

  async function openTemplate(id: string): Promise<void> {
    const source = host.templates();
    if (!source) return;
    const read = await source.readTemplate(id);
    // A template that cannot be read leaves the dialog open, so another can be chosen.
    if (!read.ok) return fault(read.error.code);
    close();
    if (await openAsNew(read.value, false)) host.toast('info', translate('feedback.templateOpened'));
  }

  /** Runs `act` on the writable user templates; none in embed mode, a storage failure as a toast. */
  async function withUserTemplates(act: (templates: UserTemplates) => Promise<void>): Promise<void> {
    const opened = await host.userTemplates();
    if (!opened) return;
    if (!opened.ok) return fault(opened.error.code);
    await act(opened.value);
  }

  const saveAsTemplate = () => withUserTemplates(async templates => {
    const doc = documentStore.snapshot();
    if (!doc) return;
    const saved = await templates.save(doc, doc.meta.name);
    if (!saved.ok) return fault(saved.error.code);
    host.toast('info', translate('feedback.templateSaved'));
    await reloadTemplates();
  });

  const importTemplate = () => withUserTemplates(async templates => {
    const bytes = await host.chooseFile('.cvn');
    if (!bytes) return;
    const content = readImportedContainer(bytes);
    if (!content.ok) return host.toast('error', content.message);
    const saved = await templates.save(content.value.document, content.value.document.meta.name);
    if (!saved.ok) return fault(saved.error.code);
    host.toast('info', translate('feedback.templateImported'));
    await reloadTemplates();
  });

  const renameTemplate = (id: string, typed: string) => withUserTemplates(async templates => {
    const name = renamedName(typed, nameOf(id));
    if (name === undefined) return;
    const renamed = await templates.rename(id, name);
    if (!renamed.ok) return fault(renamed.error.code);
    await reloadTemplates();
  });

  const deleteTemplate = (id: string) => withUserTemplates(async templates => {
    const name = nameOf(id);
    const removed = await templates.remove(id);
    if (!removed.ok) return fault(removed.error.code);
    state.templateThumbs.value = withEntry(state.templateThumbs.value, id, undefined);
    await reloadTemplates();
    host.toast('info', translate('library.deleted', { name }), {
      label: translate('library.undo'),
      run: () => void withUserTemplates(async again => {
        const restored = await again.restore(id, removed.value);
        if (!restored.ok) fault(restored.error.code);
        await reloadTemplates();
      }),
    });
  });

  async function exportTemplate(id: string): Promise<void> {
    const read = await host.templates()?.readTemplate(id);
    if (!read) return;
    if (!read.ok) return fault(read.error.code);
    const doc = read.value;
    host.download(writeContainer(doc, assetBytesOf(doc)), downloadName(nameOf(id), '.cvn', translate('doc.untitled')), CONTAINER_MIME);
    host.toast('info', translate('feedback.templateExported'));
  }

  return {
    reloadTemplates,
    idle: () => queue.idle(),
    actions: { openStarter, openTemplate, saveAsTemplate, importTemplate, renameTemplate, deleteTemplate, exportTemplate },
  };
}
