import { describe, expect, test } from 'vitest';
import { createDocumentStore, newDocument, type ReportDocument } from '../../model';
import { saveFormula } from './formulaEdits';
import { saveRelation } from './relationEdits';

const LABELS = { add: 'add', rename: 'rename', update: 'update' };

function report(): ReportDocument {
  const doc = structuredClone(newDocument('R', '2025-01-15T10:00:00Z'));
  doc.datasets.push(
    { id: 'orders', name: 'Orders', kind: 'manual', fields: [{ id: 'nr', type: 'number' }, { id: 'klant', type: 'string' }], rows: [] },
    { id: 'lines', name: 'Lines', kind: 'manual', fields: [{ id: 'order', type: 'number' }], rows: [] },
  );
  doc.expressions.push({ id: 'fx-1', name: 'lineTotal', src: 'nr * 2' }, { id: 'fx-2', name: 'sum', src: 'SUM(@lineTotal)' });
  doc.relations.push({ id: 'rel-1', kind: 'master-detail', parent: 'orders', child: 'lines', parentKey: 'nr', childKey: 'order' });
  return doc;
}

function storeWith(doc = report()) {
  const store = createDocumentStore();
  store.open(doc);
  return store;
}

describe('saving a formula', () => {
  test('a rename with a new expression is one undo step, and references follow the name', () => {
    const store = storeWith();
    const formula = store.doc!.expressions[0]!;
    expect(saveFormula(store, formula, ' amount ', 'nr * 3', LABELS).ok).toBe(true);
    expect(store.doc!.expressions.map(f => [f.name, f.src])).toEqual([['amount', 'nr * 3'], ['sum', 'SUM(@amount)']]);
    expect(store.undoLabels).toEqual(['rename']);
    store.undo();
    expect(store.doc!.expressions.map(f => [f.name, f.src])).toEqual([['lineTotal', 'nr * 2'], ['sum', 'SUM(@lineTotal)']]);
  });

  test.each([
    ['a blank expression', 'amount', '  ', 'invalid-args'],
    ['a name taken by another formula', 'sum', 'nr', 'duplicate-name'],
    ['an unsafe name', '2x', 'nr', 'invalid-args'],
  ])('%s is refused and changes nothing', (_, name, src, code) => {
    const store = storeWith();
    const saved = saveFormula(store, store.doc!.expressions[0], name, src, LABELS);
    expect(!saved.ok && saved.error.code).toBe(code);
    expect([store.canUndo, store.doc!.expressions[0]!.name]).toEqual([false, 'lineTotal']);
  });
});

describe('saving a relation', () => {
  test('an edit replaces the relation in one undo step', () => {
    const store = storeWith();
    const edited = { ...store.doc!.relations[0]!, parentKey: 'klant' };
    expect(saveRelation(store, edited, true, 'relation').ok).toBe(true);
    expect([store.doc!.relations, store.undoLabels.length]).toEqual([[edited], 1]);
  });

  test('a refused edit leaves the relation as it was', () => {
    const store = storeWith();
    const before = store.doc!.relations;
    const saved = saveRelation(store, { ...before[0]!, childKey: 'gone' }, true, 'relation');
    expect(!saved.ok && saved.error.code).toBe('unknown-field');
    expect(store.doc!.relations).toEqual(before);
    expect(store.canUndo).toBe(false);
  });
});
