// Names typed into the dialog: a rename counts only when the trimmed text is not empty and differs from
// the current name.

/** The new name, or undefined when the rename should do nothing. */
export function renamedName(typed: string, current: string): string | undefined {
  const name = typed.trim();
  return name === '' || name === current ? undefined : name;
}
