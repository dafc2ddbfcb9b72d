// Report parameters. Names are safe identifiers and unique; ids never change; an added or patched
// parameter must load again. References to a parameter ($name) are left as they are when it is renamed
// or removed.

import type { Draft } from 'immer';
import type { Parameter, ReportDocument } from '../types';
import { command } from './command';
import { parameterIndex } from './lookup';
import { merged, mergeInto } from './merge';
import { invalidArgs, reject } from './rejected';
import { checked, parameterShape, patchOf, recordOf } from './shapes';

export const SAFE_IDENTIFIER = /^[A-Za-z_][A-Za-z0-9_]*$/;

function checkParameterName(doc: ReportDocument, name: unknown, ownId?: string): void {
  if (doc.parameters.some(p => p.name === name && p.id !== ownId)) reject('duplicate-name', `Parameternaam '${String(name)}' bestaat al`);
  if (typeof name !== 'string' || !SAFE_IDENTIFIER.test(name)) invalidArgs(`Parameternaam '${String(name)}' is geen veilige identifier`);
}

export const parameterCommands = [
  command<{ parameter: Parameter }>('parameter.add', (draft, { parameter }, base) => {
    const given = recordOf<Parameter>(parameter, 'Parameter moet een object zijn');
    if (base.parameters.some(p => p.id === given.id)) reject('duplicate-id', `Parameter-id '${given.id}' bestaat al`);
    checkParameterName(base, given.name);
    draft.parameters.push(checked(parameterShape, given, `Ongeldige parameter '${String(given.id)}'`) as Draft<Parameter>);
  }),
  command<{ id: string; patch: Partial<Parameter> }>('parameter.update', (draft, { id, patch }, base) => {
    const i = parameterIndex(base, id);
    const given = patchOf<Partial<Parameter>>(patch);
    if ('id' in given && given.id !== id) invalidArgs('Parameter-id is onveranderlijk');
    if ('name' in given && given.name !== base.parameters[i].name) checkParameterName(base, given.name, id);
    checked(parameterShape, merged(base.parameters[i], given), `Ongeldige parameter '${id}'`);
    mergeInto(draft.parameters[i], given);
  }),
  command<{ id: string }>('parameter.remove', (draft, { id }, base) => {
    draft.parameters.splice(parameterIndex(base, id), 1);
  }),
];
