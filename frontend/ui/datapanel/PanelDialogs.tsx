// The panel's one open dialog, if any. With locked data only the dialogs that change no data open.

import { closeDialog, openDialog } from './dialogs';
import { CredentialDialog } from './CredentialDialog';
import { FormulaDialog } from './FormulaDialog';
import { GridDialog } from './GridDialog';
import { ImportDialog } from './ImportDialog';
import { ParameterDialog } from './ParameterDialog';
import { RelationDialog } from './RelationDialog';
import { RestWizard } from './RestWizard';

export function PanelDialogs({ locked }: { locked: boolean }) {
  const request = openDialog.value;
  if (!request) return null;
  switch (request.kind) {
    case 'grid': return <GridDialog datasetId={request.datasetId} locked={locked} onClose={closeDialog} />;
    case 'formula': return <FormulaDialog id={request.id} onClose={closeDialog} />;
  }
  if (locked) return null;
  switch (request.kind) {
    case 'import': return <ImportDialog onClose={closeDialog} />;
    case 'rest': return <RestWizard datasetId={request.datasetId} onClose={closeDialog} />;
    case 'credential': return <CredentialDialog datasetId={request.datasetId} onClose={closeDialog} />;
    case 'parameter': return <ParameterDialog id={request.id} onClose={closeDialog} />;
    case 'relation': return <RelationDialog id={request.id} onClose={closeDialog} />;
  }
}
