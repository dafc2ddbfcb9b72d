// The expression language of Corvana: the public API. Pure code, no DOM and no globals
// besides the parse cache, so it runs in the render worker, in Node and in the page alike.
//
//   parse(text)                      → syntax tree, or a failure with its Dutch reason and index
//   evaluate(text, scope)            → value; a parse failure gives "#SYNTAX?"; never throws
//   interpolate(template, scope)     → the template's result (convert it with toText)
//   splitTemplate(template)          → segments and whether the last brace was left open
//   referencedNames / templateNames  → identifier tokens (with `$` / `@`)
//   renameFormulaReferences / formulaInUse → formula renames and removals

export type {
  AggregateMemo, AggregateRows, ChainOp, CompareOp, ErrorText, ErrorValue, ExprDocBand, ExprDocElement, ExprDocument,
  ExprNode, Keyword, LookupFn, ParseFailure, ParseResult, RenamedText, Result, Row, Scalar, Scope,
  SplitTemplate, TemplateSegment, Token, TokenizeResult, TokenType, Value,
} from './types';

export {
  CYCLE_ERROR, DIV0_ERROR, ERROR_EXPLANATION_KEYS, ERROR_TEXTS, MAX_TEXT_LENGTH, NAME_ERROR, SYNTAX_ERROR,
  TYPE_ERROR, VALUE_ERROR, errorOf, isErrorValue, isTruthy, toText,
} from './values';

export { tokenize } from './tokenize';
export { MAX_NESTING, parse, parseCacheSize } from './parse';
export { PARSE_CACHE_LIMIT, clearParseCache } from './cache';
export { MAX_FORMULA_DEPTH, createAggregateMemo, createContext, evaluate, evaluateNode, evaluateParsed, type EvalContext } from './evaluate';
export { UNTERMINATED_REASON, checkTemplate, interpolate, splitTemplate } from './template';
export { formulaInUse, referencedNames, renameFormulaReferences, templateNames } from './names';
export { templateTextOperands, textOperands, type TextOperand } from './textOperands';
export {
  AGGREGATE_NAMES, FUNCTIONS, FUNCTION_CATALOGUE, formatDate, formatNumber,
  type CatalogueGroup, type FunctionSpec,
} from './functions';
