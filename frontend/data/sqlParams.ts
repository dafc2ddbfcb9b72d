// The report parameters a query refers to as :name, read as the shell reads them: not inside string
// literals, quoted names or comments, and "::" (a PostgreSQL cast) is no parameter.

const SKIPPED = /'(?:[^']|'')*'?|"(?:[^"]|"")*"?|--[^\n]*|\/\*[\s\S]*?(?:\*\/|$)|::|\$\$[\s\S]*?(?:\$\$|$)/y;
const NAME = /:([A-Za-z_][A-Za-z0-9_]*)/y;

/** Every :name in `sql`, each once, in order of first use. */
export function sqlParamNames(sql: string): string[] {
  const names: string[] = [];
  for (let at = 0; at < sql.length;) {
    SKIPPED.lastIndex = at;
    if (SKIPPED.test(sql)) { at = SKIPPED.lastIndex; continue; }
    NAME.lastIndex = at;
    const match = NAME.exec(sql);
    if (match) {
      if (!names.includes(match[1])) names.push(match[1]);
      at = NAME.lastIndex;
    } else {
      at++;
    }
  }
  return names;
}

/** The name being typed when the caret stands right after ":" and letters, for suggestions. */
export function paramPrefixAt(sql: string, caret: number): string | undefined {
  const match = /:([A-Za-z_][A-Za-z0-9_]*)?$/.exec(sql.slice(0, caret));
  if (!match || sql[match.index - 1] === ':') return undefined;
  return match[1] ?? '';
}
