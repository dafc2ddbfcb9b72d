// The image an image element shows: the name of its file and a button to upload another. The new asset
// and the element's switch to it go in as one undo step; files above the limit are refused unread.

import { useRef } from 'preact/hooks';
import type { ReportDocument, ReportElement } from '../../model';
import { showToast } from '../designer/toasts';
import { translate } from '../i18n/translate';
import { runEdit } from './edit';
import { GroupField } from './fields/Layout';
import { browserNaturalSize, fromBrowserFile, imageAsset } from './imageAsset';

let uploads = 0;

async function uploadImage(elementId: string, file: File): Promise<void> {
  const made = await imageAsset(fromBrowserFile(file), () => browserNaturalSize(file));
  if (!made.ok) { showToast('error', made.message); return; }
  const mergeKey = `image-upload:${++uploads}`;
  if (runEdit('asset.add', { asset: made.asset }, 'history.assetAdd', mergeKey) !== undefined) return;
  runEdit('element.update', { elementId, patch: { props: { assetId: made.asset.id } } }, 'history.assetAdd', mergeKey);
}

export function ImageField({ doc, element }: { doc: ReportDocument; element: ReportElement & { kind: 'image' } }) {
  const picker = useRef<HTMLInputElement>(null);
  const asset = doc.assets.find(candidate => candidate.id === element.props.assetId);
  return (
    <GroupField label={translate('inspector.asset')} wide>
      <div class="insp-image">
        <span class="insp-static insp-ellipsis" title={asset?.name ?? element.props.assetId}>{asset?.name ?? element.props.assetId}</span>
        <button type="button" class="insp-button" onClick={() => picker.current?.click()}>{translate('inspector.assetUpload')}</button>
        <input ref={picker} type="file" accept="image/*" hidden data-testid="inspector-image-file"
          onChange={event => {
            const file = event.currentTarget.files?.[0];
            event.currentTarget.value = '';
            if (file) void uploadImage(element.id, file);
          }} />
      </div>
    </GroupField>
  );
}
