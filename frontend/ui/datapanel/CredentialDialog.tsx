// Asks again for the credential of a REST source when none is remembered: the report never keeps it.
// Refreshing with it remembers it for the rest of the page's life.

import { useState } from 'preact/hooks';
import { translate } from '../i18n/translate';
import { refreshDataset } from './datasetActions';
import { Dialog } from './Dialog';

export function CredentialDialog({ datasetId, onClose }: { datasetId: string; onClose(): void }) {
  const [credential, setCredential] = useState('');
  const submit = () => {
    onClose();
    void refreshDataset(datasetId, credential);
  };
  const actions = (
    <>
      <button type="button" class="dp-button" onClick={onClose}>{translate('params.cancel')}</button>
      <button type="button" class="dp-button is-primary" onClick={submit} data-testid="credential-apply">{translate('data.refreshSource')}</button>
    </>
  );
  return (
    <Dialog title={translate('wizard.credential')} onCancel={onClose} actions={actions} testId="credential-dialog">
      <p>{translate('wizard.credentialReenter')}</p>
      <label class="dp-field-label">{translate('wizard.credential')}
        <input type="password" autocomplete="off" value={credential} data-testid="credential-input"
          onInput={event => setCredential(event.currentTarget.value)}
          onKeyDown={event => { if (event.key === 'Enter') submit(); }} />
      </label>
      <p class="dp-hint">{translate('wizard.credentialHint')}</p>
    </Dialog>
  );
}
