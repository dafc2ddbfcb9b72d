import { describe, expect, test } from 'vitest';
import { formOfDataset, isHttpUrl, keptFields, mappingFor, requestKey, sourceOfForm, stepProblem, type WizardForm } from './wizardForm';

const form = (over: Partial<WizardForm> = {}): WizardForm => ({ ...formOfDataset(undefined, undefined), baseUrl: 'https://api.example.com/orders', ...over });

describe('REST wizard form', () => {
  test.each([
    ['https://api.example.com/orders?x=1', true], ['http://127.0.0.1:8080/', true],
    ['ftp://example.com/x', false], ['api.example.com/orders', false], ['', false], ['http://', false],
  ])('%s is an address: %s', (text, want) => expect(isHttpUrl(text)).toBe(want));

  test('the stored source never holds the credential and leaves out what was left empty', () => {
    const source = sourceOfForm(form({ auth: 'header', authHeaderName: ' X-Key ', credential: 'geheim', rootPath: '' }));
    expect(source).toEqual({ kind: 'rest', baseUrl: 'https://api.example.com/orders', auth: 'header', authHeaderName: 'X-Key', paging: 'none' });
    expect(sourceOfForm(form({ auth: 'bearer', authHeaderName: 'X-Key' })).authHeaderName).toBeUndefined();
  });

  test('the preview is fetched again only when the request changes', () => {
    expect(requestKey(form({ name: 'Orders' }))).toBe(requestKey(form()));
    expect(requestKey(form({ credential: 'x' }))).toBe(requestKey(form()));
    expect(requestKey(form({ auth: 'bearer', credential: 'x' }))).not.toBe(requestKey(form({ auth: 'bearer', credential: 'y' })));
    expect(requestKey(form({ paging: 'offset' }))).not.toBe(requestKey(form()));
  });

  test('each step holds the user until it is complete', () => {
    expect(stepProblem('url', form({ baseUrl: 'nope' }), [])).toBe('wizard.urlInvalid');
    expect(stepProblem('auth', form({ auth: 'header' }), [])).toBe('wizard.authHeaderName');
    const mapping = [{ id: 'a', type: 'number' as const, keep: false }, { id: 'b', type: 'string' as const, keep: true }];
    expect(stepProblem('mapping', form(), mapping.slice(0, 1))).toBe('wizard.mappingSchema');
    expect(stepProblem('mapping', form(), mapping)).toBeUndefined();
    expect(keptFields(mapping)).toEqual([{ id: 'b', type: 'string' }]);
  });

  test('a new preview keeps earlier choices; new fields are kept for a new source and left out when editing', () => {
    const fetched = [{ id: 'id', type: 'number' as const }, { id: 'total', type: 'number' as const }];
    const before = [{ id: 'id', type: 'string' as const, keep: true }];
    expect(mappingFor(fetched, before, true)).toEqual([before[0], { id: 'total', type: 'number', keep: true }]);
    expect(mappingFor(fetched, before, false)).toEqual([before[0], { id: 'total', type: 'number', keep: false }]);
  });
});
