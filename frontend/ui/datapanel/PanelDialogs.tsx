// The panel's one open dialog, if any. With locked data only the dialogs that change no data open. The
// dialogs load with the first one opened, so the designer's start does not carry them.

import { useEffect, useState } from 'preact/hooks';
import { closeDialog, openDialog } from './dialogs';

type Views = typeof import('./dialogViews');
let views: Views | undefined;

export function PanelDialogs({ locked }: { locked: boolean }) {
  const request = openDialog.value;
  const [, setViews] = useState(views);
  useEffect(() => {
    if (request && !views) void import('./dialogViews').then(module => { views = module; setViews(module); });
  }, [request]);
  if (!request || !views) return null;
  const { CredentialDialog, FormulaDialog, GridDialog, ImportDialog, ParameterDialog, RelationDialog, RestWizard, SqlDialog } = views;
  switch (request.kind) {
    case 'grid': return <GridDialog datasetId={request.datasetId} locked={locked} onClose={closeDialog} />;
    case 'formula': return <FormulaDialog id={request.id} onClose={closeDialog} />;
  }
  if (locked) return null;
  switch (request.kind) {
    case 'import': return <ImportDialog onClose={closeDialog} />;
    case 'sql': return <SqlDialog onClose={closeDialog} />;
    case 'rest': return <RestWizard datasetId={request.datasetId} onClose={closeDialog} />;
    case 'credential': return <CredentialDialog datasetId={request.datasetId} onClose={closeDialog} />;
    case 'parameter': return <ParameterDialog id={request.id} onClose={closeDialog} />;
    case 'relation': return <RelationDialog id={request.id} onClose={closeDialog} />;
  }
}
