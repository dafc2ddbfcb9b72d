// The address of one page of a REST source: the base address as it is without paging, else with
// offset/limit or page/pageSize appended to its query.

import type { RestSource } from '../model';

export function restPageUrl(source: RestSource, page: number, size: number): string {
  if (source.paging === 'none') return source.baseUrl;
  const glue = source.baseUrl.includes('?') ? '&' : '?';
  const query = source.paging === 'offset' ? `offset=${(page - 1) * size}&limit=${size}` : `page=${page}&pageSize=${size}`;
  return `${source.baseUrl}${glue}${query}`;
}
