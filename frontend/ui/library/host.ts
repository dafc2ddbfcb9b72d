// What the dialog needs of the page around it, so that its actions run the same over the shell's
// folder, over browser storage and in tests: the library and template source of the setting, the
// writable user templates (browser storage only), storing a newly opened report, and the page's
// file choice, download and toasts.

import type { ReportLibrary, TemplateSource } from '../../bridge/libraryTypes';
import type { ReportDocument, Result } from '../../model';
import type { UserTemplates } from './userTemplates';

export interface ToastAction { label: string; run(): void }

export interface LibraryHost {
  /** Embed mode: reports and templates are the shell's; user templates are read-only. */
  readonly embed: boolean;
  library(): ReportLibrary | undefined;
  templates(): TemplateSource | undefined;
  /** The writable user templates; undefined in embed mode. */
  userTemplates(): Promise<Result<UserTemplates>> | undefined;
  /** Opens `doc` under `id` and stores it at once (unless `store` is false: then its first change does); false when storing failed. */
  openAndStore(doc: ReportDocument, id: string, store?: boolean): Promise<boolean>;
  /** Notes `id` as the open report, where the setting keeps that. */
  rememberOpen(id: string): Promise<unknown>;
  /** Forgets what the designer's view held of the previous report (selection, active band). */
  resetView(): void;
  newReport(): void;
  /** The bytes of a file the user picks, or undefined when none was picked. */
  chooseFile(accept: string): Promise<Uint8Array | undefined>;
  download(bytes: Uint8Array, name: string, mime: string): void;
  toast(kind: 'info' | 'error', text: string, action?: ToastAction): void;
}
