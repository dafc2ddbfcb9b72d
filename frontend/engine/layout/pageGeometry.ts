// Page geometry in pixels: the page size, the left margin, and the content area between the page
// header (below the top margin) and the page footer (above the bottom margin).

import { marginPx, pageSizePx } from '../../model/pageSize';
import type { Band, Page } from '../../model/types';

export interface PageGeometry {
  pageWidth: number;
  pageHeight: number;
  marginLeft: number;
  marginTop: number;
  contentTop: number;
  contentBottom: number;
}

export function pageGeometry(page: Page, pageHeader: Band | null, pageFooter: Band | null): PageGeometry {
  const { width, height } = pageSizePx(page);
  const marginTop = marginPx(page, 'top');
  return {
    pageWidth: width,
    pageHeight: height,
    marginLeft: marginPx(page, 'left'),
    marginTop,
    contentTop: marginTop + (pageHeader?.height ?? 0),
    contentBottom: height - marginPx(page, 'bottom') - (pageFooter?.height ?? 0),
  };
}
