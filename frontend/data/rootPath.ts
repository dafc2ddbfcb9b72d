// Following a dot-separated path ("data.items", "pages.0.rows") from a parsed JSON value: object members
// by name, array members by index, own members only.

export type PathResult = { found: true; value: unknown } | { found: false; segment: string };

function memberOf(value: unknown, segment: string): { has: boolean; value?: unknown } {
  if (Array.isArray(value)) {
    const index = /^\d+$/.test(segment) ? Number(segment) : -1;
    return index >= 0 && index < value.length ? { has: true, value: value[index] } : { has: false };
  }
  if (typeof value === 'object' && value !== null && Object.hasOwn(value, segment)) {
    return { has: true, value: (value as Record<string, unknown>)[segment] };
  }
  return { has: false };
}

export function followRootPath(top: unknown, path: string): PathResult {
  let current = top;
  for (const segment of path.split('.')) {
    const member = memberOf(current, segment);
    if (!member.has) return { found: false, segment };
    current = member.value;
  }
  return { found: true, value: current };
}
