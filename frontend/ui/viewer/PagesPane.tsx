// The rendered pages of the open report, inline on the screen rather than in the preview dialog, with the
// preview's parameter dialog over them: the preview's own page list, so long reports show as fast here.
// The print root follows the pages, so the browser prints them.

import { useEffect, useMemo } from 'preact/hooks';
import { previewSources } from '../../preview/imageSources';
import { ParameterDialog } from '../../preview/ParameterDialog';
import { previewState } from '../../preview/previewState';
import { removePrintRoot, updatePrintRoot } from '../../preview/printRoot';
import { PageList } from '../../preview/PageList';
import { translate } from '../i18n/translate';
import '../../preview/preview.css';

export function PagesPane() {
  const { loading, parametersOpen, error, pages, pageCount, assets, document: doc, zoom } = previewState;
  const placeholderText = translate('canvas.imagePlaceholder');
  const resolveSource = useMemo(
    () => previewSources({ generated: assets.value, document: doc.value?.assets ?? [] }),
    [assets.value, doc.value],
  );
  useEffect(() => updatePrintRoot(pages.value, resolveSource, placeholderText), [pages.value, resolveSource, placeholderText]);
  useEffect(() => removePrintRoot, []);

  return (
    <div class="pages-pane">
      {loading.value && <div class="preview-status" role="status">{translate('preview.loading')}</div>}
      {error.value !== undefined && (
        <div class="preview-status" data-kind="error" role="alert">{translate('preview.renderError')}: {error.value}</div>
      )}
      <PageList pages={pages.value} pageCount={pageCount.value} zoom={zoom.value} resolveSource={resolveSource}
        placeholderText={placeholderText} label={doc.value?.meta.name ?? translate('viewer.title')} testId="pages" />
      {parametersOpen.value && doc.value && <ParameterDialog parameters={doc.value.parameters} />}
    </div>
  );
}
