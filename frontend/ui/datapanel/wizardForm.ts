// The REST wizard's form and what it makes: the steps in order, the check that lets the user leave a
// step, the source as the document keeps it (never with the credential), and the key that tells whether
// a fetched preview still belongs to the settings.

import type { Dataset, Field, RestSource } from '../../model';

export const STEPS = ['url', 'auth', 'preview', 'mapping', 'save'] as const;
export type Step = typeof STEPS[number];

export interface WizardForm {
  baseUrl: string;
  rootPath: string;
  paging: RestSource['paging'];
  auth: RestSource['auth'];
  authHeaderName: string;
  credential: string;
  name: string;
}

/** A field of the preview as the mapping step offers it: kept or not, with the type to give it. */
export interface MappedField extends Field {
  keep: boolean;
}

export function isHttpUrl(text: string): boolean {
  try {
    const url = new URL(text.trim());
    return (url.protocol === 'http:' || url.protocol === 'https:') && url.hostname !== '';
  } catch {
    return false;
  }
}

export function formOfDataset(dataset: Dataset | undefined, credential: string | undefined): WizardForm {
  const source = dataset?.source?.kind === 'rest' ? dataset.source : undefined;
  return {
    baseUrl: source?.baseUrl ?? '',
    rootPath: source?.rootPath ?? '',
    paging: source?.paging ?? 'none',
    auth: source?.auth ?? 'none',
    authHeaderName: source?.authHeaderName ?? '',
    credential: credential ?? '',
    name: dataset?.name ?? '',
  };
}

export function sourceOfForm(form: WizardForm): RestSource {
  const source: RestSource = { kind: 'rest', baseUrl: form.baseUrl.trim(), auth: form.auth, paging: form.paging };
  if (form.auth === 'header' && form.authHeaderName.trim() !== '') source.authHeaderName = form.authHeaderName.trim();
  if (form.rootPath.trim() !== '') source.rootPath = form.rootPath.trim();
  return source;
}

/** The credential the fetch sends: none without authentication. */
export const credentialOfForm = (form: WizardForm): string | undefined => (form.auth === 'none' ? undefined : form.credential);

/** Equal keys mean the same request: a preview fetched under one key is still good. */
export const requestKey = (form: WizardForm): string => JSON.stringify([sourceOfForm(form), credentialOfForm(form) ?? null]);

/** The translation key of what keeps the user on `step`, or undefined when the next step may follow. */
export function stepProblem(step: Step, form: WizardForm, mapping: readonly MappedField[]): string | undefined {
  if (step === 'url' && !isHttpUrl(form.baseUrl)) return 'wizard.urlInvalid';
  if (step === 'auth' && form.auth === 'header' && form.authHeaderName.trim() === '') return 'wizard.authHeaderName';
  if (step === 'mapping' && !mapping.some(field => field.keep)) return 'wizard.mappingSchema';
  return undefined;
}

export const keptFields = (mapping: readonly MappedField[]): Field[] =>
  mapping.filter(field => field.keep).map(({ keep: _keep, ...field }) => field);

/**
 * The mapping for a fetched preview: the choices made for fields seen before are kept (when editing, the
 * dataset's own fields and types); other fields start with their inferred type, kept for a new source
 * and left out of one being edited.
 */
export function mappingFor(fields: readonly Field[], before: readonly MappedField[], keepNew: boolean): MappedField[] {
  return fields.map(field => before.find(seen => seen.id === field.id) ?? { ...field, keep: keepNew });
}
