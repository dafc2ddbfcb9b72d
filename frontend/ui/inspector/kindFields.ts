// Which fields the inspector offers for an element kind: its props (less those the registry hides) and
// the style members the registry names, each with the kind of control that edits it.

import { def, type ElementKind, type StyleMember } from '../../model';

export type FieldControl =
  | { type: 'template' }
  | { type: 'flag' }
  | { type: 'number'; step: number; min?: number; above?: number }
  | { type: 'choice'; choices: readonly { value: string; labelKey?: string }[] }
  | { type: 'colour' };

export interface PropField {
  prop: string;
  labelKey: string;
  control: FieldControl;
}

export interface StyleField {
  member: StyleMember;
  labelKey: string;
  control: FieldControl;
}

const plain = (values: readonly string[]) => values.map(value => ({ value }));
const labelled = (prefix: string, values: readonly string[]) => values.map(value => ({ value, labelKey: `${prefix}${value}` }));

const PROP_FIELDS: { [K in ElementKind]: readonly PropField[] } = {
  text: [
    { prop: 'text', labelKey: 'inspector.text', control: { type: 'template' } },
    { prop: 'wrap', labelKey: 'inspector.wrap', control: { type: 'flag' } },
    { prop: 'canGrow', labelKey: 'inspector.canGrow', control: { type: 'flag' } },
  ],
  // The image's asset is chosen by uploading a file, not typed.
  image: [
    { prop: 'fit', labelKey: 'inspector.fit', control: { type: 'choice', choices: plain(['contain', 'cover', 'fill', 'none']) } },
  ],
  barcode: [
    { prop: 'value', labelKey: 'inspector.value', control: { type: 'template' } },
    { prop: 'symbology', labelKey: 'inspector.symbology', control: { type: 'choice', choices: plain(['code128', 'ean13', 'code39', 'qr']) } },
    { prop: 'module', labelKey: 'module', control: { type: 'number', step: 1, above: 0 } },
    { prop: 'quietZone', labelKey: 'quietZone', control: { type: 'number', step: 1, min: 0 } },
    { prop: 'showText', labelKey: 'inspector.showText', control: { type: 'flag' } },
  ],
  line: [
    { prop: 'thickness', labelKey: 'inspector.thickness', control: { type: 'number', step: 1, above: 0 } },
  ],
  shape: [
    { prop: 'shape', labelKey: 'inspector.shape', control: { type: 'choice', choices: labelled('inspector.', ['rect', 'ellipse']) } },
    { prop: 'fill', labelKey: 'inspector.fill', control: { type: 'colour' } },
    { prop: 'stroke', labelKey: 'inspector.stroke', control: { type: 'colour' } },
    { prop: 'strokeWidth', labelKey: 'inspector.strokeWidth', control: { type: 'number', step: 1, min: 0 } },
    { prop: 'radius', labelKey: 'inspector.radius', control: { type: 'number', step: 1, min: 0 } },
  ],
  // A chart's props depend on each other (type, series list): ChartSections edits them.
  chart: [],
};

const STYLE_CONTROLS: Record<StyleMember, FieldControl> = {
  fontFamily: { type: 'choice', choices: plain(['Arial', 'Times New Roman', 'Courier New']) },
  fontSize: { type: 'number', step: 1, above: 0 },
  bold: { type: 'flag' },
  italic: { type: 'flag' },
  underline: { type: 'flag' },
  color: { type: 'colour' },
  background: { type: 'colour' },
  halign: { type: 'choice', choices: labelled('halign.', ['left', 'center', 'right']) },
  valign: { type: 'choice', choices: labelled('valign.', ['top', 'middle', 'bottom']) },
  borderWidth: { type: 'number', step: 1, min: 0 },
  borderColor: { type: 'colour' },
  borderRadius: { type: 'number', step: 1, min: 0 },
  padding: { type: 'number', step: 1, min: 0 },
  lineHeight: { type: 'number', step: 0.1, above: 0 },
};

/** The props a kind's inspector edits, in order, with the registry's steps applied. */
export function propFields(kind: ElementKind): PropField[] {
  const entry = def(kind);
  const hidden = entry.hiddenProps as readonly string[];
  const steps = entry.propSteps as Partial<Record<string, number>>;
  return PROP_FIELDS[kind]
    .filter(field => !hidden.includes(field.prop))
    .map(field => {
      const step = steps[field.prop];
      return step !== undefined && field.control.type === 'number' ? { ...field, control: { ...field.control, step } } : field;
    });
}

/** The style members a kind's inspector edits, in the registry's order. */
export function styleFields(kind: ElementKind): StyleField[] {
  return def(kind).styleMembers.map(member => ({
    member,
    labelKey: `inspector.${member}`,
    control: STYLE_CONTROLS[member],
  }));
}

/** Whether a number is acceptable for a control with these bounds. */
export function withinBounds(value: number, control: { min?: number; above?: number }): boolean {
  return (control.min === undefined || value >= control.min) && (control.above === undefined || value > control.above);
}
