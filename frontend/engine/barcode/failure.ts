// The failure every encoder answers with. The renderer prints "#VALUE?" for any of them; the Dutch
// detail is there for whoever debugs a report.

import { fail } from '../../model/result';

export const invalidValue = (message: string) => fail({ code: 'invalid-value', message });
