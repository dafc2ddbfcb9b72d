// The request headers of a REST source's `auth`: none, HTTP basic (RFC 7617, the credential as Latin-1),
// a bearer token, or one header of the source's own naming. Every header must be sendable as it is, so
// a credential can never smuggle in a line of its own.

import { encodeBase64, fail, ok, type RestSource, type Result } from '../model';
import { dataError, type DataError } from './errors';

const TOKEN = /^[!#$%&'*+\-.^_`|~0-9A-Za-z]+$/;
// A header value is Latin-1 text without line breaks or NUL.
const SENDABLE_VALUE = /^[\t\x20-\x7e\x80-\xff]*$/;

function isLatin1(text: string): boolean {
  for (let i = 0; i < text.length; i++) if (text.charCodeAt(i) > 0xff) return false;
  return true;
}

function basicValue(credential: string): Result<string, DataError> {
  if (!isLatin1(credential)) return fail(dataError('invalid-config', 'basic-auth vereist een latin1-credential'));
  const bytes = Uint8Array.from(credential, char => char.charCodeAt(0));
  return ok(`Basic ${encodeBase64(bytes)}`);
}

function checked(name: string, value: string): Result<Record<string, string>, DataError> {
  if (!TOKEN.test(name)) return fail(dataError('invalid-config', `ongeldige headernaam '${name}'`));
  if (!SENDABLE_VALUE.test(value)) {
    return fail(dataError('invalid-config', 'credential bevat tekens die niet in een HTTP-header passen'));
  }
  return ok({ [name]: value });
}

/** The headers for `source.auth` with `credential` (absent counts as empty). */
export function authHeaders(source: RestSource, credential = ''): Result<Record<string, string>, DataError> {
  switch (source.auth) {
    case 'none':
      return ok({});
    case 'basic': {
      const value = basicValue(credential);
      return value.ok ? ok({ Authorization: value.value }) : value;
    }
    case 'bearer':
      return checked('Authorization', `Bearer ${credential}`);
    case 'header':
      return source.authHeaderName
        ? checked(source.authHeaderName, credential)
        : fail(dataError('invalid-config', "auth 'header' vereist authHeaderName"));
  }
}
