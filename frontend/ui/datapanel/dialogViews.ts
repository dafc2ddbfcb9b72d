// Every dialog of the data panel, gathered so they load together, on the first one opened.

export { CredentialDialog } from './CredentialDialog';
export { FormulaDialog } from './FormulaDialog';
export { GridDialog } from './GridDialog';
export { ImportDialog } from './ImportDialog';
export { ParameterDialog } from './ParameterDialog';
export { RelationDialog } from './RelationDialog';
export { RestWizard } from './RestWizard';
export { SqlDialog } from './SqlDialog';
