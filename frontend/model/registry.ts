// The element registry: one entry per element kind with its label key, default props, default size and
// the style members the designer offers. Renderers are attached by the engine, keyed by the same kinds.

import { newId } from './ids';
import { fail, ok, type Result } from './result';
import type { ElementKind, PropsByKind, ReportElement, StyleMember } from './types';

/** The fourteen style members, in their canonical order. */
export const STYLE_MEMBERS: readonly StyleMember[] = [
  'fontFamily', 'fontSize', 'bold', 'italic', 'underline', 'color', 'background', 'halign', 'valign',
  'borderWidth', 'borderColor', 'borderRadius', 'padding', 'lineHeight',
];

export interface ElementDef<K extends ElementKind = ElementKind> {
  kind: K;
  labelKey: string;
  defaultProps: PropsByKind[K];
  defaultSize: { w: number; h: number };
  styleMembers: readonly StyleMember[];
  /** Props edited as a text template rather than plain text. */
  templateProps: readonly (keyof PropsByKind[K])[];
  /** Props the designer does not offer. */
  hiddenProps: readonly (keyof PropsByKind[K])[];
  /** Step of numeric props in the inspector, where it is not 1. */
  propSteps: Partial<Record<keyof PropsByKind[K], number>>;
}

type Registry = { [K in ElementKind]: ElementDef<K> };

const REGISTRY: Registry = {
  text: {
    kind: 'text', labelKey: 'toolbox.text',
    defaultProps: { text: '', wrap: true, canGrow: false },
    defaultSize: { w: 140, h: 24 }, styleMembers: STYLE_MEMBERS,
    templateProps: ['text'], hiddenProps: [], propSteps: {},
  },
  image: {
    kind: 'image', labelKey: 'toolbox.image',
    defaultProps: { assetId: 'placeholder', fit: 'contain' },
    defaultSize: { w: 100, h: 75 }, styleMembers: [],
    templateProps: [], hiddenProps: [], propSteps: {},
  },
  barcode: {
    kind: 'barcode', labelKey: 'toolbox.barcode',
    defaultProps: { value: '1234567890128', symbology: 'code128', module: 2, quietZone: 2, showText: false },
    defaultSize: { w: 140, h: 40 },
    styleMembers: ['fontFamily', 'fontSize', 'bold', 'italic', 'underline', 'color'],
    templateProps: ['value'], hiddenProps: ['module', 'quietZone'], propSteps: {},
  },
  line: {
    kind: 'line', labelKey: 'toolbox.line',
    defaultProps: { thickness: 1 },
    defaultSize: { w: 140, h: 0 }, styleMembers: ['color'],
    templateProps: [], hiddenProps: [], propSteps: { thickness: 0.5 },
  },
  shape: {
    kind: 'shape', labelKey: 'toolbox.shape',
    defaultProps: { shape: 'rect' },
    defaultSize: { w: 100, h: 60 }, styleMembers: ['background', 'borderColor', 'borderWidth', 'borderRadius'],
    templateProps: [], hiddenProps: [], propSteps: { strokeWidth: 0.5 },
  },
  chart: {
    kind: 'chart', labelKey: 'toolbox.chart',
    defaultProps: { chartType: 'bar', category: '', series: [] },
    defaultSize: { w: 320, h: 200 },
    styleMembers: ['fontFamily', 'fontSize', 'color', 'background', 'borderWidth', 'borderColor'],
    templateProps: ['title'], hiddenProps: [], propSteps: {},
  },
};

/** The registered kinds, in toolbox order. */
export const ELEMENT_KINDS = Object.keys(REGISTRY) as ElementKind[];

export function isElementKind(kind: unknown): kind is ElementKind {
  return typeof kind === 'string' && Object.hasOwn(REGISTRY, kind);
}

/** The registry entry of a kind. */
export function def<K extends ElementKind>(kind: K): ElementDef<K> {
  return REGISTRY[kind] as unknown as ElementDef<K>;
}

/** The translation key of a kind's label. */
export function labelKey(kind: ElementKind): string {
  return REGISTRY[kind].labelKey;
}

/**
 * A new element of a registered kind at the given position (else 12, 12) with the default size and a
 * copy of the default props; an unknown kind fails with code "invalid-args".
 */
export function createElement(kind: string, at?: { x: number; y: number }): Result<ReportElement> {
  if (!isElementKind(kind)) {
    return fail({ code: 'invalid-args', message: `createElement: onbekend element-kind '${kind}' (registry, ADR 0005)` });
  }
  const entry = REGISTRY[kind];
  return ok({
    id: newId(kind), kind, x: at?.x ?? 12, y: at?.y ?? 12, ...entry.defaultSize,
    visible: true, locked: false, props: structuredClone(entry.defaultProps),
  } as ReportElement);
}
