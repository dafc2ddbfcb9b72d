import { expect, test } from 'vitest';
import { defaultBaseUrl, SHELL_BASE_URL } from './baseUrl';

const page = (href: string) => new URL(href);

test.each([
  ['http://127.0.0.1:8381/?embed=1', 'http://127.0.0.1:8381'],
  ['http://localhost:8377/', 'http://localhost:8377'],
  ['https://corvana.example/', SHELL_BASE_URL],
  ['https://localhost:8380/', SHELL_BASE_URL],
  ['http://127.0.0.2:8378/', SHELL_BASE_URL],
])('a page at %s calls %s', (href, want) => expect(defaultBaseUrl(page(href))).toBe(want));

test('without a page the first port of the shell is used', () => expect(defaultBaseUrl(undefined)).toBe(SHELL_BASE_URL));
