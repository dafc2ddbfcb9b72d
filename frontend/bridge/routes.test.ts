import { expect, test } from 'vitest';
import { reportParamOf, routeOf, searchWithoutOpen } from './routes';

test.each([
  ['', 'designer'], ['#/', 'designer'], ['#/viewer', 'viewer'], ['#/viewer?report=Q1', 'viewer'],
  ['#/viewers', 'designer'], ['#/viewer/x', 'designer'], ['#/designer-locked', 'designer-locked'],
  ['#/designer-locked?report=a', 'designer-locked'], ['#/designer-lockedx', 'designer'], ['#viewer', 'designer'],
])('hash %j shows the %s', (hash, route) => expect(routeOf(hash)).toBe(route));

test.each([
  ['#/viewer?report=Q1%20sales', 'Q1 sales'], ['#/viewer?report=', undefined], ['#/viewer', undefined],
  ['#/designer-locked?x=1&report=a%2Fb', 'a/b'],
])('report parameter of %j is %j', (hash, report) => expect(reportParamOf(hash)).toBe(report));

test.each([
  ['?embed=1&open=1', '?embed=1'], ['?open=1&embed=1&x=a%20b', '?embed=1&x=a%20b'], ['?open=1', ''],
  ['?embed=1', '?embed=1'], ['', ''], ['?opener=1&open=0', '?opener=1'],
])('removing open from %j leaves %j', (search, want) => expect(searchWithoutOpen(search)).toBe(want));
