// Shared types of the expression language: values, scopes, tokens, syntax trees and the
// minimal structural view of a report document that renaming needs. Nothing here imports from
// frontend/model, so the engine stays usable on its own (worker, Node, page).

/** A dataset cell or parameter value. */
export type Scalar = string | number | boolean | null;

/** The six error texts. */
export type ErrorText = '#SYNTAX?' | '#NAME?' | '#TYPE?' | '#DIV/0!' | '#VALUE?' | '#CYCLE?';

/**
 * An error value: travels through a computation and prints as its text. Plain data (no class), so it
 * survives `postMessage`; recognise it with `isErrorValue`, compare it by `text`.
 */
export interface ErrorValue {
  readonly kind: 'error';
  readonly text: ErrorText;
}

/** What an expression yields. */
export type Value = Scalar | ErrorValue;

/** One row: field id → scalar. Keys that are not field ids are allowed. */
export type Row = Readonly<Record<string, Scalar>>;

/** The rows aggregates work on (the layout decides which band gets which). */
export interface AggregateRows {
  /** The rows of the current group, or of the whole report. */
  readonly scopeRows: readonly Row[];
  /** All rows of the driving dataset. */
  readonly allRows: readonly Row[];
  /** Rows so far; absent (or null) where running aggregates are not available. */
  readonly runningRows?: readonly Row[] | null;
  /** How many of `runningRows` count; all of them when absent. */
  readonly runningCount?: number | null;
}

/** The relation lookup: relation id, field name → value. */
export type LookupFn = (relationId: string, field: string) => Value;

/** Everything an evaluation may consult; every member is optional. */
export interface Scope {
  readonly row?: Row | null;
  /** Parameter name → value. */
  readonly params?: Readonly<Record<string, Scalar>> | null;
  /** Formula name → source text. */
  readonly expressions?: Readonly<Record<string, string>> | null;
  readonly aggregates?: AggregateRows | null;
  readonly pageNum?: number | null;
  readonly pageCount?: number | null;
  /** The instant `now()` and `today()` report (a Date or milliseconds since the epoch); the current time when absent. */
  readonly now?: Date | number | null;
  /** The report's locale, for formatNumber(…, 'report'); absent: numbers as before. */
  readonly reportLocale?: string | null;
  readonly lookup?: LookupFn | null;
  /** How many formula references are open; 0 when absent. */
  readonly formulaDepth?: number;
  /**
   * Aggregate folds remembered across evaluations (`createAggregateMemo`). Share one memo only among
   * scopes with the same parameters, formulas and `now`; page numbers and lookups may differ.
   */
  readonly aggregateMemo?: AggregateMemo | null;
}

/** Remembered aggregate folds; opaque outside the evaluator. */
export type AggregateMemo = { readonly __brand: 'AggregateMemo' };

// ---------------------------------------------------------------------------------------------
// Tokens

export type TokenType = 'number' | 'string' | 'ident' | 'keyword' | 'op';

/** Keywords, in any letter case in the source; stored lower-case. */
export type Keyword = 'and' | 'or' | 'not' | 'true' | 'false' | 'null';

export interface Token {
  readonly type: TokenType;
  /**
   * number: the digits as written; string: the decoded content; ident: the name with its `$`/`@`
   * prefix; keyword: lower-case keyword; op: the operator as written (`!=` stays `!=`).
   */
  readonly text: string;
  /** Character index of the first character (a quote for strings, the prefix for prefixed names). */
  readonly start: number;
  /** Index just after the last character. */
  readonly end: number;
}

// ---------------------------------------------------------------------------------------------
// Syntax trees (read-only: parsed trees are shared through the parse cache)

export type ChainOp = 'or' | 'and' | '+' | '-' | '*' | '/' | '%';
export type CompareOp = '=' | '<>' | '<' | '<=' | '>' | '>=';

/**
 * A syntax tree node; `pos` is the character index where it starts.
 * Left-associative levels (or, and, sum, product) are kept as one flat `chain` node per run, so a
 * sum of 200,000 terms is one node with 200,000 operands and is evaluated by a loop, not by recursion:
 * `a - b + c` is `{ type: 'chain', operands: [a, b, c], ops: ['-', '+'] }` and means `(a - b) + c`.
 */
export type ExprNode =
  | { readonly type: 'literal'; readonly value: Scalar; readonly pos: number }
  /** `name` is the identifier with its prefix (`qty`, `$currency`, `@lineTotal`). */
  | { readonly type: 'name'; readonly name: string; readonly pos: number }
  | { readonly type: 'call'; readonly name: string; readonly args: readonly ExprNode[]; readonly pos: number }
  | { readonly type: 'unary'; readonly op: '-' | 'not'; readonly operand: ExprNode; readonly pos: number }
  | {
      readonly type: 'compare';
      readonly op: CompareOp;
      readonly left: ExprNode;
      readonly right: ExprNode;
      readonly pos: number;
    }
  | {
      readonly type: 'chain';
      readonly operands: readonly ExprNode[];
      /** `ops[i]` joins the result so far with `operands[i + 1]`. */
      readonly ops: readonly ChainOp[];
      readonly pos: number;
    };

/** A parse or tokenise failure: the Dutch reason and the character index it concerns. */
export interface ParseFailure {
  readonly code: 'syntax';
  readonly message: string;
  readonly index: number;
}

export type Result<T, E> = { readonly ok: true; readonly value: T } | { readonly ok: false; readonly error: E };

export type ParseResult = Result<ExprNode, ParseFailure>;
export type TokenizeResult = Result<readonly Token[], ParseFailure>;

// ---------------------------------------------------------------------------------------------
// Templates

/**
 * One piece of a text template. Offsets index the template text (end exclusive). A literal's span
 * is its raw text (escapes included); an expression's span is the text between its braces (for an
 * open expression: up to the end of the template), and `src` is that text with `\}` read as `}`.
 */
export type TemplateSegment =
  | { readonly kind: 'literal'; readonly text: string; readonly start: number; readonly end: number }
  | { readonly kind: 'expr'; readonly src: string; readonly start: number; readonly end: number };

export interface SplitTemplate {
  readonly segments: readonly TemplateSegment[];
  /** True when the last `{` had no closing `}`. */
  readonly unterminated: boolean;
}

// ---------------------------------------------------------------------------------------------
// The structural view of a document that formula renaming reads and writes (the document model holds the
// real types; any document of that shape fits here).

export interface ExprDocElement {
  readonly kind: string;
  /** Text elements keep their template in `text`, barcodes in `value`. */
  readonly props: object;
  readonly conditions?: readonly { when: string }[];
}

export interface ExprDocBand {
  printWhen?: string;
  readonly group?: { by: string };
  readonly elements: readonly ExprDocElement[];
}

export interface ExprDocument {
  readonly bands: readonly ExprDocBand[];
  readonly expressions?: readonly { readonly name: string; src: string }[];
}

/** One text changed by `renameFormulaReferences`. */
export interface RenamedText {
  /** Where the text lives, as a dotted path ("bands.2.elements.0.props.text"). */
  readonly path: string;
  /** A bare expression or a text template (the check after renaming differs). */
  readonly form: 'expression' | 'template';
  readonly before: string;
  readonly after: string;
}
