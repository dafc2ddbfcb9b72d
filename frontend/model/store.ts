// The document store: the one owner of the open document. Every change is a named command run on an
// immer working copy; a refused command leaves document and history as they were, an effective one
// stamps meta.updatedAt, records an undo step by the history policy and notifies the listeners.
// Documents in the store share unchanged parts with each other and are frozen.

import { freeze, produce } from 'immer';
import { normalizeCoreBands } from './bands';
import { COMMANDS } from './commands';
import { CommandRejected } from './commands/rejected';
import { deepEqual } from './deepEqual';
import { emptyHistory, recordStep, stepAcross, type History } from './history';
import { fail, ok, type Result } from './result';
import type { ReportDocument } from './types';

export type CommandResult = Result<void>;

export interface DispatchOptions {
  /** The step's label as shown in the history (a translated text). */
  label?: string;
  /** Commands with one key within 1000 ms of each other form one undo step. */
  coalesceKey?: string;
}

export interface StoreOptions {
  /** The clock, in milliseconds since the epoch. */
  now?: () => number;
  /** With locked data, commands on datasets, parameters and relations are refused. */
  dataLocked?: boolean;
}

const LOCKED_PREFIXES = ['dataset.', 'parameter.', 'relation.'];

export interface DocumentStore {
  readonly doc: ReportDocument | undefined;
  readonly docVersion: number;
  readonly dirty: boolean;
  readonly canUndo: boolean;
  readonly canRedo: boolean;
  readonly undoLabel: string | undefined;
  readonly redoLabel: string | undefined;
  /** The labels of the undo steps, newest first. */
  readonly undoLabels: string[];
  dataLocked: boolean;
  dispatch(name: string, args?: unknown, options?: DispatchOptions): CommandResult;
  undo(): boolean;
  redo(): boolean;
  undoSteps(n: number): boolean;
  open(document: ReportDocument, options?: { docVersion?: number }): void;
  replace(document: ReportDocument, version?: number): void;
  close(): void;
  snapshot(): ReportDocument | undefined;
  markSaved(): void;
  onChange(listener: () => void): () => void;
}

export function createDocumentStore(options: StoreOptions = {}): DocumentStore {
  const now = options.now ?? Date.now;
  let doc: ReportDocument | undefined;
  let history: History = emptyHistory();
  let version = 0;
  let dirty = false;
  const listeners = new Set<() => void>();
  const notify = () => { for (const listener of [...listeners]) listener(); };

  function changed(next: ReportDocument | undefined): void {
    doc = next;
    version += 1;
    dirty = true;
    notify();
  }

  function place(document: ReportDocument, normalise: boolean, docVersion?: number): void {
    const copy = structuredClone(document);
    // Frozen once here, so that the first command does not pay for freezing the whole document.
    doc = freeze(normalise ? normalizeCoreBands(copy) : copy, true);
    history = emptyHistory();
    version = docVersion ?? now();
    dirty = false;
    notify();
  }

  function runCommand(name: string, args: unknown, current: ReportDocument): ReportDocument | CommandRejected {
    const command = COMMANDS.get(name)!;
    try {
      return produce(current, draft => { command.apply(draft, args as never, current); });
    } catch (error) {
      if (error instanceof CommandRejected) return error;
      throw error;
    }
  }

  const store: DocumentStore = {
    get doc() { return doc; },
    get docVersion() { return version; },
    get dirty() { return dirty; },
    get canUndo() { return history.undo.length > 0; },
    get canRedo() { return history.redo.length > 0; },
    get undoLabel() { return history.undo.at(-1)?.label; },
    get redoLabel() { return history.redo.at(-1)?.label; },
    get undoLabels() { return history.undo.map(step => step.label).reverse(); },
    dataLocked: options.dataLocked ?? false,

    dispatch(name, args, { label, coalesceKey } = {}) {
      if (store.dataLocked && LOCKED_PREFIXES.some(prefix => name.startsWith(prefix))) {
        return fail({ code: 'data-locked', message: 'Gegevens zijn vergrendeld in deze modus.' });
      }
      if (!COMMANDS.has(name)) return fail({ code: 'unknown-command', message: `Onbekend commando '${name}'` });
      if (!doc) return fail({ code: 'no-document', message: 'Geen document geopend' });
      const before = doc;
      const next = runCommand(name, args ?? {}, before);
      if (next instanceof CommandRejected) return fail({ code: next.code, message: next.message });
      if (next === before || deepEqual(next, before)) return ok(undefined);
      const time = now();
      const stamped = produce(next, draft => { draft.meta.updatedAt = new Date(time).toISOString(); });
      recordStep(history, { doc: before, label: label ?? name }, time, coalesceKey);
      changed(stamped);
      return ok(undefined);
    },

    undo() {
      return store.undoSteps(1);
    },

    redo() {
      if (!doc) return false;
      const restored = stepAcross(history.redo, history.undo, doc);
      if (!restored) return false;
      history.lastMerge = undefined;
      changed(restored);
      return true;
    },

    undoSteps(n) {
      if (!doc || !Number.isInteger(n) || n < 1 || n > history.undo.length) return false;
      let current = doc;
      for (let i = 0; i < n; i++) current = stepAcross(history.undo, history.redo, current)!;
      history.lastMerge = undefined;
      changed(current);
      return true;
    },

    open(document, { docVersion } = {}) { place(document, true, docVersion); },
    replace(document, docVersion) { place(document, false, docVersion); },

    close() {
      doc = undefined;
      history = emptyHistory();
      dirty = false;
      notify();
    },

    snapshot() { return doc === undefined ? undefined : structuredClone(doc); },

    markSaved() {
      dirty = false;
      notify();
    },

    onChange(listener) {
      listeners.add(listener);
      return () => { listeners.delete(listener); };
    },
  };
  return store;
}
