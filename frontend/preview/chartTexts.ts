// The words charts write themselves ("no data", "other"), in the interface's current language, for the
// renders the preview and the designer start.

import type { ChartTexts } from '../engine/chart/types';
import { translate } from '../ui/i18n/translate';

export const interfaceChartTexts = (): ChartTexts => ({ noData: translate('chart.noData'), other: translate('chart.other') });
