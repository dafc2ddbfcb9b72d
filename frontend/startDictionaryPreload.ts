// A build step for index.html: the start language's dictionary is a chunk of its own, which the application
// imports only once its main bundle has run, one round trip after it. The page's first script knows the
// language already, so it asks for that chunk beside the bundle; this step tells it where each one lies.

import type { Plugin } from 'vite';

const PLACEHOLDER = '/*dictionary-files*/{}';
const DICTIONARY = /\/ui\/i18n\/(nl|en|fr)\.ts$/;

export function startDictionaryPreload(): Plugin {
  return {
    name: 'corvana-start-dictionary-preload',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(html, context) {
        const files: Record<string, string> = {};
        for (const output of Object.values(context.bundle ?? {})) {
          const language = output.type === 'chunk' ? output.facadeModuleId?.match(DICTIONARY)?.[1] : undefined;
          if (language) files[language] = `/${output.fileName}`;
        }
        if (!html.includes(PLACEHOLDER)) throw new Error('index.html has lost the dictionary files placeholder');
        return html.replace(PLACEHOLDER, JSON.stringify(files));
      },
    },
  };
}
