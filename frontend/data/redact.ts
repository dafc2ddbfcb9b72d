// Keeps secrets out of messages: every occurrence of a secret in a text from outside (a fetch failure,
// a parser's complaint about a body that echoes the request) is replaced by "***".

export function redact(message: string, secrets: readonly string[]): string {
  let clean = message;
  for (const secret of secrets) if (secret.length > 0) clean = clean.split(secret).join('***');
  return clean;
}
