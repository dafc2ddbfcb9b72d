// Report parameters. Names are safe identifiers and unique; ids never change. References to a
// parameter ($name) are left as they are when it is renamed or removed.

import type { Draft } from 'immer';
import type { Parameter, ReportDocument } from '../types';
import { command } from './command';
import { parameterIndex } from './lookup';
import { mergeInto } from './merge';
import { invalidArgs, reject } from './rejected';

export const SAFE_IDENTIFIER = /^[A-Za-z_][A-Za-z0-9_]*$/;

function checkParameterName(doc: ReportDocument, name: unknown, ownId?: string): void {
  if (doc.parameters.some(p => p.name === name && p.id !== ownId)) reject('duplicate-name', `Parameternaam '${String(name)}' bestaat al`);
  if (typeof name !== 'string' || !SAFE_IDENTIFIER.test(name)) invalidArgs(`Parameternaam '${String(name)}' is geen veilige identifier`);
}

export const parameterCommands = [
  command<{ parameter: Parameter }>('parameter.add', (draft, { parameter }, base) => {
    if (base.parameters.some(p => p.id === parameter.id)) reject('duplicate-id', `Parameter-id '${parameter.id}' bestaat al`);
    checkParameterName(base, parameter.name);
    draft.parameters.push(parameter as Draft<Parameter>);
  }),
  command<{ id: string; patch: Partial<Parameter> }>('parameter.update', (draft, { id, patch }, base) => {
    const i = parameterIndex(base, id);
    if ('id' in patch && patch.id !== id) invalidArgs('Parameter-id is onveranderlijk');
    if ('name' in patch && patch.name !== base.parameters[i].name) checkParameterName(base, patch.name, id);
    mergeInto(draft.parameters[i], patch);
  }),
  command<{ id: string }>('parameter.remove', (draft, { id }, base) => {
    draft.parameters.splice(parameterIndex(base, id), 1);
  }),
];
