// The entry page's inline script, run against a stand-in page before anything else loads.
import { readFileSync } from 'node:fs';
import { runInNewContext } from 'node:vm';
import { expect, test } from 'vitest';

const html = readFileSync(new URL('../index.html', import.meta.url), 'utf8');
const script = /<script>([\s\S]*?)<\/script>/.exec(html)![1];

function runPrePaint(stored: Record<string, string> | 'blocked', prefersDark: boolean) {
  const attributes: Record<string, string> = {};
  const meta = { content: '', setAttribute(_name: string, value: string) { meta.content = value; } };
  runInNewContext(script, {
    document: {
      documentElement: { setAttribute: (name: string, value: string) => { attributes[name] = value; } },
      querySelector: () => meta,
    },
    localStorage: {
      getItem: (key: string) => {
        if (stored === 'blocked') throw new Error('SecurityError');
        return stored[key] ?? null;
      },
    },
    window: { matchMedia: () => ({ matches: prefersDark }) },
    navigator: { language: 'en-GB' },
  });
  return { ...attributes, themeColour: meta.content };
}

test.each([
  [{ 'cvn-locale': 'fr', 'cvn-theme': 'dark' }, false, 'fr', 'dark', '#14171b'],
  [{ 'cvn-locale': 'de' }, true, 'nl', 'dark', '#14171b'],
  [{ 'cvn-locale': 'en', 'cvn-theme': 'light' }, true, 'en', 'light', '#fbfbfc'],
  [{ 'cvn-theme': 'system' }, false, 'nl', 'light', '#fbfbfc'],
  ['blocked', true, 'nl', 'dark', '#14171b'],
] as const)('storage %j, dark preferred %s: %s, %s, %s', (stored, prefersDark, language, theme, colour) => {
  expect(runPrePaint(stored as Record<string, string> | 'blocked', prefersDark))
    .toEqual({ lang: language, 'data-locale': language, 'data-theme': theme, themeColour: colour });
});
