// The parameter dialog's form and the parameter it makes: the name trimmed, an empty label or default
// left out, the default read in the parameter's type. A number default that does not read as a number
// is refused here, before the store would keep it as text.

import { cellValue } from '../../data/manualEdits';
import { fail, ok, type ErrorInfo, type Parameter, type Result, type ValueType } from '../../model';
import { cellText } from './PreviewTable';

export interface ParameterForm {
  name: string;
  label: string;
  type: ValueType;
  defaultText: string;
  required: boolean;
}

export function formOfParameter(parameter: Parameter | undefined): ParameterForm {
  if (!parameter) return { name: '', label: '', type: 'string', defaultText: '', required: false };
  return {
    name: parameter.name, label: parameter.label ?? '', type: parameter.type,
    defaultText: cellText(parameter.defaultValue), required: parameter.required,
  };
}

/** The parameter of this form under `id`; members left empty are absent. */
export function parameterOfForm(form: ParameterForm, id: string): Result<Parameter, ErrorInfo> {
  const defaultValue = cellValue(form.defaultText.trim(), form.type);
  if (form.type === 'number' && typeof defaultValue === 'string') {
    return fail({ code: 'invalid-args', message: `Standaardwaarde '${form.defaultText}' is geen getal` });
  }
  const parameter: Parameter = { id, name: form.name.trim(), type: form.type, required: form.required };
  if (form.label.trim() !== '') parameter.label = form.label.trim();
  if (defaultValue !== null) parameter.defaultValue = defaultValue;
  return ok(parameter);
}

/** The patch that turns `before` into `after`: changed members, and removed ones as undefined. */
export function parameterPatch(before: Parameter, after: Parameter): Partial<Parameter> {
  const patch: Record<string, unknown> = {};
  for (const key of ['name', 'label', 'type', 'defaultValue', 'required'] as const) {
    if (before[key] !== after[key]) patch[key] = after[key];
  }
  return patch as Partial<Parameter>;
}
