// The shared result of every front-end operation that can fail: a value, or a kebab-case code with a
// Dutch detail message. Nothing that crosses a module boundary throws for a user-caused failure.

export interface ErrorInfo {
  code: string;
  message: string;
}

export type Result<T, E extends ErrorInfo = ErrorInfo> = { ok: true; value: T } | { ok: false; error: E };

export function ok<T>(value: T): { ok: true; value: T } {
  return { ok: true, value };
}

export function fail<E extends ErrorInfo>(error: E): { ok: false; error: E } {
  return { ok: false, error };
}
