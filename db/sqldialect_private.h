// Inside the old-dialect translator (internal to db/sqldialect*): the value
// types it tells apart, the typed SQLite forms (sqldialect_forms.cpp), and the
// translator itself. One Translator reads one statement: a scan finds the
// SELECT scopes and the tables of their FROM lists (sqldialect_scopes.cpp), so
// that a column written before its FROM can be resolved and typed; the walk
// (sqldialect.cpp) then writes the SQLite text token by token, keeping per
// parenthesis level the value being built — its current term, the additive
// chain, a pending comparison — so that a typed form is rewritten in the
// output as soon as its operands are complete (sqldialect_expressions.cpp).
#pragma once

#include "sqldialect.h"

#include <QChar>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace hyd::sqldialect::detail {

enum class ValueType { Unknown, Null, Boolean, Integer, Float, Text, Date, Time, Timestamp };

inline bool IsNumber(ValueType t) { return t == ValueType::Integer || t == ValueType::Float; }
inline bool IsTemporal(ValueType t) { return t == ValueType::Date || t == ValueType::Time || t == ValueType::Timestamp; }

ValueType TypeOfDeclared(const QString& declared);
QString TypeName(ValueType type);  // "DATE", for messages
QString StringLiteral(const QString& value);

// A form in SQLite text; sql is "" when the statement keeps its own text, and
// refusal names the form when the old meaning cannot be kept.
struct Form {
  QString sql;
  ValueType type = ValueType::Unknown;
  QString refusal;
};

// "NOW", "TODAY", "TOMORROW", "YESTERDAY" (any case): the current local date
// and time as a value of `type` (Date, Time or Timestamp).
bool IsDateWord(const QString& text);
ValueType DateWordType(const QString& word);  // NOW: Timestamp, the others: Date
QString DateWordSql(const QString& word, ValueType type);

// A string literal compared with a value of `type`, or stored into a column of
// it (a stored text that the type cannot take is refused; a blank one is NULL).
enum class LiteralUse { Compared, Stored };
Form TypedLiteral(const QString& value, ValueType type, LiteralUse use);
// A string literal as an operand of date arithmetic: a date word or a date.
Form LiteralOperand(const QString& value);

// left op right (op '+' or '-') when a side is a date, time or timestamp.
Form DateArithmetic(const QString& left, ValueType lt, QChar op, const QString& right, ValueType rt);
// CAST(value AS target); literal is the value of a string literal operand.
Form CastForm(const QString& value, ValueType type, const QString* literal, const QString& target);

// ---- the translator -------------------------------------------------------------

// A table of a FROM list (or the target of UPDATE / DELETE / INSERT).
struct ScopeTable {
  TableRef ref;
  QString correlation;   // the name the statement gives it ("" when none)
  bool derived = false;  // a sub-select: its columns are not known
};

struct Scope {
  int parent = -1;
  std::vector<ScopeTable> tables;
};

// A value in the output text [start, end): its type is worked out when a rule
// needs it (a column's type costs a lookup of its table).
struct Operand {
  int start = -1;
  int end = -1;
  int slot = -1;         // type slot, -1: unknown
  int literal = -1;      // significant index of the string literal it is, or -1
  bool column = false;   // a column reference alone
};

enum class Function { None, Call, Substring, Extract, Trim, Cast };
enum class Compare { None, Compare, Assign, BetweenLow, BetweenHigh };

struct Frame {
  // table positions
  bool expectTable = false;    // the next name is a table
  bool fromList = false;       // inside FROM/JOIN: a comma introduces another table
  bool afterTable = false;     // the previous item was a table: a plain word is its alias
  bool aliasNeedsAs = false;   // UPDATE/DELETE target: the alias gets AS
  bool tableSubquery = false;  // this parenthesis stands in a table position

  // what the parenthesis (or CASE) is
  int openSig = -1;            // significant index of its "("
  bool isCase = false;
  bool names = false;          // a list of column names (INSERT's, USING): no expressions
  bool insertColumns = false;  // INSERT's column list
  bool primary = false;        // its closing completes an operand of the level below
  bool subquery = false;       // begins with SELECT
  bool valuesRow = false;      // a row of INSERT ... VALUES
  bool inList = false;         // IN ( ... ) list
  Operand listLeft;            // the value before IN
  Function function = Function::None;
  QString call;                // upper-case name of the function it calls
  int functionStart = -1;      // output offset of the function's name (CAST)
  bool extractPartSeen = false;
  int trimCharsStart = -1;     // TRIM: where the characters to trim begin in the output
  QString trimChars;
  bool trimFromSeen = false;
  QString closing;             // emitted after its ")" (ANY / ALL)

  // the value being built
  bool expectOperand = true;
  bool termOpen = false;
  Operand term;
  ValueType termCompound = ValueType::Unknown;  // set by *, /, %, || inside the term
  bool termIsCompound = false;
  bool termUnary = false;      // the term began with a sign
  int termOpSig = -1;          // its last sign, *, /, % or ||: a date beside it is refused
  bool chainOpen = false;
  Operand chain;
  QChar pendingOp;             // '+' or '-' between chain and term
  int pendingOpOut = -1;
  int pendingOpSig = -1;
  int values = 0;              // values completed at this level
  Operand first;               // the first of them
  Operand last;
  bool afterAs = false;        // the next name is a result or table alias
  Compare compare = Compare::None;
  Operand compareLeft;
  QString compareOp;
  int compareOpOut = -1;
  int itemIndex = 0;           // position of the value in a VALUES row or INSERT's select list
  bool caseAwaitsResult = false;
  bool caseHasResult = false;
  Operand caseResult;
  bool orderBy = false;
};

class Translator {
 public:
  Translator(const QString& text, const TranslateOptions& options);
  Translation TranslateStatement();
  QString TranslateCondition();

 private:
  // ---- sqldialect.cpp: tokens, statement kinds, tables, the walk ----------------
  const Token* Sig(int k) const {
    return k >= 0 && k < static_cast<int>(m_sig.size()) ? &m_tokens[m_sig[k]] : nullptr;
  }
  [[noreturn]] void Fail(const Token& at, const QString& what) const;
  [[noreturn]] void Refuse(const Token& at, const QString& what) const;
  StatementKind DetectKind() const;
  // "DROP TABLE T CASCADE", "DROP VIEW V RESTRICT": SQLite knows neither word
  // and keeps no dependencies that they could steer; the significant token of
  // the word, which the walk leaves out, or -1.
  int DropBehaviour() const;
  QString SchemaFor(const QString& alias);
  int ReadTableName(int k, TableRef& ref);
  int CreateIndexHead();
  void DropIndex();
  void Emit(const QString& text) { m_out += text; }
  void Walk(int startToken);
  int Step(int k);
  int EmitTable(int k, int depth, bool inFromList);
  int StepWord(int k, const Token& t, bool afterTable, int depth);
  void StructuralWord(int k, const QString& upper);
  void EmitKeyword(int k, const Token& t, const QString& upper);
  void EmitWord(const Token& t);
  void TopLevelClause(const QString& upper, const Token* next);
  void EndGroupCapture();
  void PlainLiteral(int k, const Token& t);
  void StepPunct(int k, const Token& t, int depth);
  void OpenParen(int k, const Token& t);
  void CloseParen(int k, const Token& t);
  void Finish();

  // ---- sqldialect_scopes.cpp: scopes, tables' columns, types -------------------
  void MatchParens();
  void ScanScopes();
  // Whether a table's columns can be asked for, and the type of one of them
  // (nullopt: the table has no such column).
  bool KnowsColumns(const ScopeTable& table) const { return !table.derived && bool(m_options.columnType); }
  std::optional<ValueType> ColumnType(const ScopeTable& table, const QString& upper);
  bool AmbiguityPossible(int scope) const;
  struct Found {
    int scope = -1;
    int table = -1;
    int matches = 0;
  };
  Found FindColumn(int scope, const QString& upper);
  // The FROM entry a qualifier names, from the innermost scope out: a
  // correlation name (when `correlations`), else a table's name (and schema,
  // when given).
  bool FindQualifier(int scope, const QString& name, const QString* schema, bool correlations, Found& found) const;
  QString QualifierOf(const ScopeTable& table) const;
  int FixedSlot(ValueType type);
  int ColumnSlot(int scope, int tableScope, int table, const QString& upper);
  int SlotFrom(const Operand& operand);
  ValueType TypeOfSlot(int index);
  ValueType TypeOf(const Operand& operand);
  ValueType InsertColumnType(int index, QString& name);

  // ---- sqldialect_expressions.cpp: values, comparisons, typed forms ------------
  int StepExpressionWord(int k, const Token& t, const QString& upper, int depth);
  int ExpressionLiteral(int k, const Token& t);
  int ColumnReference(int k);
  int QualifiedReference(int k, TableRef qualifier, int lastOfQualifier, bool quoted);
  void BeginTerm(Frame& f);
  void EndPrimary(Frame& f, int slot, int literal = -1, bool column = false);
  void RefuseDateBeside(int opSig, int slot);
  void Operator(int k, const Token& t);
  void ReduceAdditive(Frame& f);
  bool EndValue(Frame& f);
  void ApplyComparison(Operand& left, Operand& right, Compare kind, bool convertLeft);
  void ApplyStored(Operand& value, ValueType type, const QString& column);
  int TrimmedEnd() const;
  void Replace(Operand& operand, const QString& text);
  QString TextOf(const Operand& operand) const { return m_out.mid(operand.start, operand.end - operand.start); }
  int Quantifier(int k, const Token& t, const QString& upper);
  int CastEnd(int k);
  int ClosedFrameSlot(const Frame& closed);
  void StartSelectItem(int k);
  void FinishSelectItem();

  const QString& m_text;
  const TranslateOptions& m_options;
  std::vector<Token> m_tokens;
  std::vector<int> m_sig;    // token indexes of the significant tokens
  std::vector<int> m_sigOf;  // token index -> significant index, -1 for blanks
  std::vector<int> m_match;  // significant index of "(" -> that of its ")", -1 when none
  std::vector<QString> m_upper;  // significant index -> upper-case value of a word
  QString m_out;
  Translation m_result;
  std::vector<Frame> m_frames;
  int m_depth = 0;  // parentheses open
  bool m_dropSpace = false;  // a word was left out: so are the blanks after it
  bool m_expressions = false;

  Frame m_next;  // what the next "(" opens, as far as the words before it tell

  // scopes and columns
  std::vector<Scope> m_scopes;
  std::vector<int> m_scopeOf;  // significant index -> scope
  ScopeTable m_insertTarget;
  QStringList m_insertColumns;  // INSERT's column list as written
  bool m_insertTableRead = false;
  std::vector<ColumnInfo> m_insertTable;  // the target's columns, for an INSERT without a column list
  QHash<QString, std::optional<ValueType>> m_columnTypes;  // key: schema.table.column, upper case
  struct Slot {
    ValueType type = ValueType::Unknown;
    bool known = true;
    int scope = -1;       // column: the scope it is written in
    int tableScope = -1;  // column of a known table: that table's scope and index
    int table = -1;
    QString name;         // upper-case column name
    int from = -1;        // the slot whose type this one takes
  };
  std::vector<Slot> m_slots;

  // the top-level select list (result names) and UPDATE's SET clause
  bool m_selectList = false;
  int m_itemSourceStart = -1;
  int m_itemSourceEnd = -1;
  int m_itemFirstSig = -1;
  int m_itemOut = -1;
  int m_itemValues = 0;
  bool m_itemNamed = false;
  bool m_itemStar = false;
  QSet<QString> m_resultNames;
  bool m_setClause = false;
  bool m_setExpectsTarget = false;
  bool m_afterValues = false;

  // top level
  int m_selectOffset = -1;
  int m_insertOffset = -1;
  bool m_insertHasConflictClause = false;
  int m_groupStart = -1;
  int m_groupEnd = -1;
  int m_limitOffset = -1;
  bool m_grouped = false;
  bool m_ordered = false;
  bool m_compound = false;
  bool m_distinct = false;
  bool m_aggregate = false;
  bool m_topJoin = false;
  int m_topTables = 0;
  int m_dropBehaviour = -1;
  bool m_indexColumnsSeen = false;  // CREATE INDEX's column list has opened
  QString m_liveSchema;
  QString m_liveTable;
  QString m_liveAlias;
  bool m_liveAliasPending = false;
};

// Words after which a word is no table alias.
const QSet<QString>& ClauseKeywords();

bool IsWord(const Token* t, const char* upper);
bool IsPunct(const Token* t, const char* text);
bool IsComparison(const Token* t);

}  // namespace hyd::sqldialect::detail
