// One merge key per visit to a field: everything committed from a field between focusing it and leaving
// it (typed values, arrow steps) merges into one undo step within the store's window.

let visits = 0;

export function newFieldMergeKey(): string {
  visits += 1;
  return `inspector:${visits}`;
}
