// Which fields an expression hands, as text, to something that works on numbers only: an aggregate
// that adds or averages, a math function, or an arithmetic operator other than "+" (which joins text).
// The designer warns about these instead of calling the expression valid, because they print 0 or an
// error value without a word.

import { parse } from './parse';
import { splitTemplate } from './template';
import type { ExprNode } from './types';

/** A text field used where a number is needed, and the function or operator that needs it. */
export interface TextOperand {
  field: string;
  name: string;
}

const NUMERIC_CALLS = new Set([
  'SUM', 'AVG', 'RSUM', 'RAVG', 'REPORT_SUM', 'REPORT_AVG', 'abs', 'round', 'floor', 'ceil', 'formatNumber',
]);
const NUMERIC_OPS = new Set(['-', '*', '/', '%']);

function visit(node: ExprNode, isTextField: (name: string) => boolean, found: TextOperand[]): void {
  const fieldIn = (operand: ExprNode | undefined) =>
    operand?.type === 'name' && !/^[$@]/.test(operand.name) && isTextField(operand.name) ? operand.name : undefined;
  switch (node.type) {
    case 'call': {
      const field = NUMERIC_CALLS.has(node.name) ? fieldIn(node.args[0]) : undefined;
      if (field !== undefined) found.push({ field, name: node.name });
      node.args.forEach(arg => visit(arg, isTextField, found));
      return;
    }
    case 'chain':
      node.operands.forEach((operand, i) => {
        // The operators on either side of this operand; one that needs numbers is enough.
        const op = [node.ops[i - 1], node.ops[i]].find(candidate => candidate !== undefined && NUMERIC_OPS.has(candidate));
        const field = op === undefined ? undefined : fieldIn(operand);
        if (field !== undefined) found.push({ field, name: op! });
        visit(operand, isTextField, found);
      });
      return;
    case 'unary': {
      const field = node.op === '-' ? fieldIn(node.operand) : undefined;
      if (field !== undefined) found.push({ field, name: '-' });
      visit(node.operand, isTextField, found);
      return;
    }
    case 'compare':
      visit(node.left, isTextField, found);
      visit(node.right, isTextField, found);
      return;
    default:
  }
}

/** The text operands of a bare expression; none when it does not parse. */
export function textOperands(src: string, isTextField: (name: string) => boolean): TextOperand[] {
  const parsed = parse(src);
  const found: TextOperand[] = [];
  if (parsed.ok) visit(parsed.value, isTextField, found);
  return found;
}

/** The text operands of every expression segment of a template. */
export function templateTextOperands(template: string, isTextField: (name: string) => boolean): TextOperand[] {
  return splitTemplate(template).segments.flatMap(segment => (segment.kind === 'expr' ? textOperands(segment.src, isTextField) : []));
}
