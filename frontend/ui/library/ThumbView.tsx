// A card's preview: the first page scaled down to the card's width, or the "cannot show" text.

import { RenderedPageView } from '../../preview/RenderedPageView';
import { locale } from '../i18n/locale';
import { translate } from '../i18n/translate';
import type { Thumb } from './types';

const THUMB_WIDTH = 168;

export function ThumbView({ thumb }: { thumb: Thumb | undefined }) {
  if (!thumb) return <div class="library-thumb library-thumb-waiting" aria-hidden="true" />;
  if (thumb.page === 'error') return <div class="library-thumb library-thumb-error">{translate('library.corrupt')}</div>;
  const scale = THUMB_WIDTH / thumb.page.width;
  return (
    <div class="library-thumb" aria-hidden="true" style={{ height: `${Math.round(thumb.page.height * scale)}px` }}>
      <div style={{ transform: `scale(${scale})`, transformOrigin: '0 0' }}>
        <RenderedPageView page={thumb.page} resolveSource={thumb.resolveSource} class="library-page"
          placeholderText={translate('canvas.imagePlaceholder')} />
      </div>
    </div>
  );
}

/** The line under a card's name: "· 3 pagina's", or the "cannot show" text. */
export function pagesText(thumb: Thumb | undefined): string {
  if (!thumb) return '';
  return thumb.pageCount === 'error' ? translate('library.corrupt') : pageCountText(thumb.pageCount);
}

// One page in the singular, as the language counts it (French counts 0 as singular too).
function pageCountText(n: number): string {
  const one = new Intl.PluralRules(locale.value).select(n) === 'one';
  return translate(one ? 'library.pages.one' : 'library.pages', { n });
}
