// Expressions in the walk of the old-dialect translator. Each parenthesis
// level (and each CASE) keeps the value being built: the current term (one
// operand, or several joined by *, /, %, ||), the additive chain before it, and
// a pending comparison or assignment. When a value is complete — at a comma,
// a keyword, a closing parenthesis — the typed rules are applied to the output
// text: date arithmetic when a + or - joins its operands, literals against the
// type of the other side of a comparison or of the column that receives them,
// and the result name of a top-level select item. Column references are
// resolved in their scope; a name several tables of one FROM list have is
// qualified with the first of them.
#include "sqldialect_private.h"

#include "foundation/errors.h"
#include "foundation/texts.h"

#include <QCoreApplication>

namespace hyd::sqldialect::detail {

namespace {


// Words of expressions and clauses: never a column, never a function.
const QSet<QString>& Keywords() {
  // Built once on first use: the clause keywords plus the operator, ordering, CASE and value words
  // listed below. Any word in this set completes the current value and is written as a keyword,
  // never resolved as a column or a call.
  static const QSet<QString> words = [] {
    QSet<QString> set = ClauseKeywords();
    for (const char* word :
         {"IS", "IN", "LIKE", "GLOB", "REGEXP", "MATCH", "BETWEEN", "ESCAPE", "COLLATE", "ISNULL", "NOTNULL", "ASC",
          "DESC", "ASCENDING", "DESCENDING", "BY", "DISTINCT", "ALL", "ANY", "SOME", "CASE", "WHEN", "THEN", "ELSE",
          "END", "EXISTS", "NULL", "TRUE", "FALSE", "WITH", "RECURSIVE", "OVER", "FILTER", "PARTITION", "OFFSET",
          "INSERT", "UPDATE", "DELETE", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP"})
      set.insert(QLatin1String(word));
    return set;
  }();
  return words;
}

// The type a function's result has, when its name tells it.
ValueType ResultOf(const QString& call) {
  // Maps a function name, upper-cased by the caller, to its result type. MIN, MAX and the
  // null-handling functions are absent because their result follows their argument.
  static const QHash<QString, ValueType> types = {
      {QStringLiteral("SUM"), ValueType::Float},       {QStringLiteral("AVG"), ValueType::Float},
      {QStringLiteral("TOTAL"), ValueType::Float},     {QStringLiteral("ABS"), ValueType::Float},
      {QStringLiteral("ROUND"), ValueType::Float},     {QStringLiteral("COUNT"), ValueType::Integer},
      {QStringLiteral("LENGTH"), ValueType::Integer},  {QStringLiteral("INSTR"), ValueType::Integer},
      {QStringLiteral("UPPER"), ValueType::Text},      {QStringLiteral("LOWER"), ValueType::Text},
      {QStringLiteral("TRIM"), ValueType::Text},       {QStringLiteral("LTRIM"), ValueType::Text},
      {QStringLiteral("RTRIM"), ValueType::Text},      {QStringLiteral("SUBSTR"), ValueType::Text},
      {QStringLiteral("SUBSTRING"), ValueType::Text},  {QStringLiteral("REPLACE"), ValueType::Text},
      {QStringLiteral("EXISTS"), ValueType::Boolean}};
  // A name that is not listed gives Unknown, so a call such as SIGN(x) carries no type into the
  // typed rules.
  return types.value(call, ValueType::Unknown);
}

// These calls return the type of their first argument; ClosedFrameSlot uses the slot of the
// level's first value for them, e.g. MAX(D) with D a DATE stays a date.
bool TakesArgumentType(const QString& call) {
  return call == QLatin1String("MIN") || call == QLatin1String("MAX") || call == QLatin1String("COALESCE") ||
         call == QLatin1String("IFNULL") || call == QLatin1String("NULLIF");
}

// Only a call to one of these at parenthesis depth 0 sets m_aggregate.
const QSet<QString>& AggregateFunctions() {
  static const QSet<QString> words = {QStringLiteral("COUNT"), QStringLiteral("SUM"),   QStringLiteral("MIN"),
                                      QStringLiteral("MAX"),   QStringLiteral("AVG"),   QStringLiteral("TOTAL"),
                                      QStringLiteral("GROUP_CONCAT")};
  return words;
}

// Drops every whitespace character, so "D + 1" and "D+1" compare equal. FinishSelectItem uses it
// so that a change in spacing alone never renames a result column.
QString Squeezed(const QString& text) {
  QString squeezed;
  squeezed.reserve(text.size());
  for (const QChar c : text)
    if (!c.isSpace()) squeezed += c;
  return squeezed;
}

}  // namespace

// ---- operands -------------------------------------------------------------------

int Translator::FixedSlot(ValueType type) { return static_cast<int>(type); }

// End of the output without its trailing blanks, so an operand's end excludes the spacing emitted
// after it.
int Translator::TrimmedEnd() const {
  int end = static_cast<int>(m_out.size());
  while (end > 0 && m_out.at(end - 1).isSpace()) --end;
  return end;
}

// Replaces an operand's output span and moves its end; its start stays put. Operands later in the
// output are not shifted here, so callers that replace a left side move the right side's offsets
// themselves.
void Translator::Replace(Operand& operand, const QString& text) {
  m_out.replace(operand.start, operand.end - operand.start, text);
  operand.end = operand.start + static_cast<int>(text.size());
}

// Opens a term at the current end of the output, first completing the value
// before it when a new operand follows one that was complete.
void Translator::BeginTerm(Frame& f) {
  // A new operand after a complete value (expectOperand false) first closes that value, e.g. a
  // select item followed by another without a comma.
  if (!f.expectOperand) EndValue(f);
  // A term already open (after a unary sign or a "*" joining operands) receives this operand as
  // part of it rather than starting again.
  if (f.termOpen) return;
  f.termOpen = true;
  f.term = Operand{};
  f.term.start = static_cast<int>(m_out.size());
  f.termIsCompound = false;
  f.termUnary = false;
  f.termOpSig = -1;
}

// Records what the operand just emitted is: its type slot, the significant index of its literal
// token (-1 when none) and whether it is a column.
void Translator::EndPrimary(Frame& f, int slot, int literal, bool column) {
  // Opens a term when none is open, so an operand can be recorded without a preceding BeginTerm.
  if (!f.termOpen) {
    f.termOpen = true;
    f.term = Operand{};
    f.term.start = static_cast<int>(m_out.size());
  }
  // Checks the operand on the right of a unary minus or "~", or of *, /, %, against a date type;
  // termOpSig is -1 after "||" and "+", so those pass.
  if ((f.termIsCompound || f.termUnary) && f.termOpSig >= 0) RefuseDateBeside(f.termOpSig, slot);
  // In a compound term only the first operand sets the slot; ReduceAdditive later gives the whole
  // term the operator's fixed type.
  if (!f.termIsCompound) {
    f.term.slot = slot;
    // A signed literal is no longer a plain literal, so "-'5'" is never retyped as a date or
    // boolean.
    f.term.literal = f.termUnary ? -1 : literal;
    f.term.column = column && !f.termUnary;
  }
  f.expectOperand = false;
}

// Handles one operator token k; every branch emits the operator and leaves expectOperand telling
// whether an operand must follow.
void Translator::Operator(int k, const Token& t) {
  Frame& f = m_frames.back();
  const QString& op = t.text;
  if (IsComparison(&t)) {
    // The comparison's left side is the value completed here; fresh is false when nothing precedes
    // the operator, and the empty Operand then has no start for later checks.
    const bool fresh = EndValue(f);
    // Only an "=" at depth 0 of an UPDATE's SET, while a target is awaited, is an assignment;
    // clearing the flag makes the next "=" inside the value a comparison.
    const bool assign = m_setClause && m_setExpectsTarget && m_depth == 0 && op == QLatin1String("=");
    if (assign) m_setExpectsTarget = false;
    f.compare = assign ? Compare::Assign : Compare::Compare;
    f.compareLeft = fresh ? f.last : Operand{};
    f.compareOp = op;
    Emit(op);
    f.expectOperand = true;
    return;
  }
  if (op == QLatin1String("+") || op == QLatin1String("-")) {
    // Where an operand is expected, + or - is a sign. Only a minus records its token, so "-D" on a
    // date is refused and "+D" stays the date.
    if (f.expectOperand) {
      BeginTerm(f);
      f.termUnary = true;
      if (op == QLatin1String("-")) f.termOpSig = k;  // "+d" is the date itself
    } else {
      // A binary + or - folds the term so far into the additive chain and remembers the operator
      // until the right operand's term is folded.
      ReduceAdditive(f);
      f.pendingOp = op.at(0);
      f.pendingOpSig = k;
    }
    Emit(op);
    f.expectOperand = true;
    return;
  }
  // A "*" where an operand is expected is a star, not multiplication; at the select list's top
  // level it marks the item as a star, which FinishSelectItem never renames.
  if (op == QLatin1String("*") && f.expectOperand) {
    // "SELECT *", "count(*)": no value.
    if (m_selectList && m_depth == 0 && m_frames.size() == 1) m_itemStar = true;
    Emit(op);
    f.expectOperand = false;
    return;
  }
  // "~" works as a unary operator and records its token so that a date after it is refused.
  if (op == QLatin1String("~")) {
    BeginTerm(f);
    f.termUnary = true;
    f.termOpSig = k;
  } else if (!f.expectOperand && op != QLatin1String(".")) {
    // || joins a date's stored text (YYYY-MM-DD), as scripts use it.
    const bool joins = op == QLatin1String("||");
    // For *, /, %, and the other binary operators, a single operand on the left is checked for a
    // date here; the right operand is checked in EndPrimary through termOpSig.
    if (f.termOpen && !f.termIsCompound && !joins) RefuseDateBeside(k, f.term.slot);
    f.termOpSig = joins ? -1 : k;
    f.termIsCompound = true;
    // The type of a compound term: "||" gives text, /, * and % give a float, any other operator
    // (bit operators, shifts) gives an integer.
    f.termCompound = op == QLatin1String("||")                       ? ValueType::Text
                     : op == QLatin1String("/") || op == QLatin1String("*") || op == QLatin1String("%") ? ValueType::Float
                                                                     : ValueType::Integer;
  }
  Emit(op);
  // After "." the following name continues the same operand, so no new operand is expected.
  if (op != QLatin1String(".")) f.expectOperand = true;
}

// A date, time or timestamp counts in days only with + and -; the old engine
// had no meaning for it beside a minus sign, *, / or %.
void Translator::RefuseDateBeside(int opSig, int slot) {
  // Refuses only temporal types; any other type, including an unknown slot, passes. The message
  // names the operator as written and the type.
  const ValueType type = TypeOfSlot(slot);
  if (IsTemporal(type))
    Refuse(*Sig(opSig), DatabaseTexts::tr("%1 with a %2 value (a date counts in days only with + and -)")
                            .arg(Sig(opSig)->text, TypeName(type)));
}

// Folds the current term into the additive chain; a date on either side of
// the pending + or - makes the two one date form.
void Translator::ReduceAdditive(Frame& f) {
  // Nothing to fold when no term is open, e.g. a value that ended with a sub-select's closing.
  if (!f.termOpen) return;
  Operand term = f.term;
  // The term ends at the trimmed output, so spaces before the next operator stay outside the
  // operand.
  term.end = TrimmedEnd();
  if (f.termIsCompound) {
    term.slot = FixedSlot(f.termCompound);
    term.literal = -1;
    term.column = false;
  }
  f.termOpen = false;
  f.termIsCompound = false;
  f.termUnary = false;
  f.termOpSig = -1;
  // The first term of a level, or one not joined by + or -, becomes the chain as it is.
  if (!f.chainOpen || f.pendingOp.isNull()) {
    f.chain = term;
    f.chainOpen = true;
    f.pendingOp = QChar();
    return;
  }
  const Operand left = f.chain;
  const QChar op = f.pendingOp;
  f.pendingOp = QChar();
  // The types and texts of both sides, either of which may be replaced below when a literal reads
  // as a typed value.
  ValueType lt = TypeOf(left);
  ValueType rt = TypeOf(term);
  QString leftSql = TextOf(left);
  QString rightSql = TextOf(term);
  // A literal beside a date is a value of that date's type; a date word or a
  // date beside a number is a date.
  const auto literalOperand = [](const QString& value, ValueType other) {
    return IsTemporal(other) ? TypedLiteral(value, other, LiteralUse::Compared) : LiteralOperand(value);
  };
  if (left.literal >= 0) {
    // When both sides are literals, the left one is read without the right's type, since neither
    // can type the other.
    const Form form = literalOperand(Sig(left.literal)->value, term.literal >= 0 ? ValueType::Unknown : rt);
    if (!form.sql.isEmpty()) {
      leftSql = form.sql;
      lt = form.type;
    }
  }
  if (term.literal >= 0) {
    // The right literal is read against the left side's type as possibly updated above, e.g. in
    // "'1.10.2014' + '3'" after the left became a date.
    const Form form = literalOperand(Sig(term.literal)->value, lt);
    if (!form.sql.isEmpty()) {
      rightSql = form.sql;
      rt = form.type;
    }
  }
  Operand result;
  result.start = left.start;
  // With no date on either side the text is left as written; the result is a float only when both
  // sides are numbers, otherwise unknown.
  if (!IsTemporal(lt) && !IsTemporal(rt)) {
    result.end = term.end;
    result.slot = FixedSlot(IsNumber(lt) && IsNumber(rt) ? ValueType::Float : ValueType::Unknown);
    f.chain = result;
    return;
  }
  // E.g. "D + 3" with D a DATE column: DateArithmetic gives the SQL for three days later; the span
  // from D through 3 is replaced and the chain becomes one operand of the form's type.
  const Form form = DateArithmetic(leftSql, lt, op, rightSql, rt);
  // The refusal is reported at the + or - token; pendingOpSig still holds it although pendingOp
  // was cleared.
  if (!form.refusal.isEmpty()) Refuse(*Sig(f.pendingOpSig), form.refusal);
  m_out.replace(left.start, term.end - left.start, form.sql);
  result.end = left.start + static_cast<int>(form.sql.size());
  result.slot = FixedSlot(form.type);
  f.chain = result;
}

// Completes the value of this level; true when there was one.
bool Translator::EndValue(Frame& f) {
  // Folds the open term first; the level then expects an operand again whether or not a value
  // existed.
  ReduceAdditive(f);
  f.expectOperand = true;
  if (!f.chainOpen) return false;
  Operand value = f.chain;
  f.chainOpen = false;
  switch (f.compare) {
    case Compare::Compare:
    case Compare::Assign:
    case Compare::BetweenLow:
    case Compare::BetweenHigh:
      // A comparison or assignment types its literal against the other side and converts the left
      // side too.
      ApplyComparison(f.compareLeft, value, f.compare, true);
      // After BETWEEN's low bound the high bound is compared with the same left side, e.g. "D
      // BETWEEN '1.1.2014' AND '31.12.2014'" converts both bounds, then the comparison ends.
      f.compare = f.compare == Compare::BetweenLow ? Compare::BetweenHigh : Compare::None;
      break;
    case Compare::None:
      // Each item of an IN list is compared with the list's left side. A copy is passed and
      // convertLeft is false, so the left side is never rewritten once per item.
      if (f.inList) {
        Operand left = f.listLeft;
        ApplyComparison(left, value, Compare::Compare, false);
      } else if (f.valuesRow || (m_result.kind == StatementKind::Insert && m_selectList && &f == &m_frames.front())) {
        // A value of a VALUES row, or a top-level item of INSERT ... SELECT, is stored into the
        // column at its position; the column type is looked up only for a literal.
        QString column;
        const ValueType type = value.literal >= 0 ? InsertColumnType(f.itemIndex, column) : ValueType::Unknown;
        ApplyStored(value, type, column);
      }
      break;
  }
  // The first THEN or ELSE value of a CASE gives the CASE its type.
  if (f.caseAwaitsResult && !f.caseHasResult) {
    f.caseResult = value;
    f.caseHasResult = true;
  }
  f.caseAwaitsResult = false;
  // first keeps the level's first value (for calls like MAX and single parenthesised values); last
  // is what a following comparison or quantifier takes as its left side.
  if (f.values++ == 0) f.first = value;
  f.last = value;
  return true;
}

// A literal on one side of a comparison (or the value of an assignment) takes
// the type of the other side; a date meets a timestamp as the timestamp of its
// midnight (and is stored into a TIMESTAMP column so, while a timestamp stored
// into a DATE column keeps its date).
void Translator::ApplyComparison(Operand& left, Operand& right, Compare kind, bool convertLeft) {
  // Reconciles both sides of one comparison, assignment or list item. left.start below 0 means no
  // left side was found.
  const bool assign = kind == Compare::Assign;
  // With no literal on either side only a DATE against a TIMESTAMP needs work. The right side's
  // type is looked up only when the left is a date or timestamp, so no column type is asked
  // without need.
  if (left.start >= 0 && left.literal < 0 && right.literal < 0) {
    const ValueType lt = TypeOf(left);
    const ValueType rt = lt == ValueType::Date || lt == ValueType::Timestamp ? TypeOf(right) : ValueType::Unknown;
    const bool mixed = (lt == ValueType::Date && rt == ValueType::Timestamp) ||
                       (lt == ValueType::Timestamp && rt == ValueType::Date);
    // The right side is wrapped to the left's type: "TS = D" compares datetime(D), the midnight
    // timestamp; "SET D = TS" stores date(TS), keeping the date.
    if (mixed && (assign || rt == ValueType::Date)) {
      Replace(right, (lt == ValueType::Date ? QStringLiteral("date(") : QStringLiteral("datetime(")) + TextOf(right) +
                         QLatin1Char(')'));
    } else if (mixed && convertLeft) {
      // "D = TS" converts the left side to datetime(D); the right side follows it in the output,
      // so it moves by the growth of the left text.
      const int before = left.end - left.start;
      Replace(left, QStringLiteral("datetime(") + TextOf(left) + QLatin1Char(')'));
      right.start += left.end - left.start - before;
      right.end += left.end - left.start - before;
    }
    // Without a literal there is nothing else to convert.
    return;
  }
  // A literal on the right takes the left side's type, unknown when the left is missing or itself
  // a literal. It is read as stored only for an assignment to a known type.
  if (right.literal >= 0) {
    const ValueType target = left.start < 0 || left.literal >= 0 ? ValueType::Unknown : TypeOf(left);
    const Form form = TypedLiteral(Sig(right.literal)->value, target,
                                   assign && target != ValueType::Unknown ? LiteralUse::Stored : LiteralUse::Compared);
    if (!form.refusal.isEmpty())
      Refuse(*Sig(right.literal), assign ? DatabaseTexts::tr("%1 (column %2)").arg(form.refusal, TextOf(left)) : form.refusal);
    if (!form.sql.isEmpty()) Replace(right, form.sql);
  }
  // A literal on the left of a comparison takes the right side's type; the right side, after it in
  // the output, shifts by the change in length.
  if (left.literal >= 0 && !assign && convertLeft) {
    const ValueType target = right.literal >= 0 ? ValueType::Unknown : TypeOf(right);
    const Form form = TypedLiteral(Sig(left.literal)->value, target, LiteralUse::Compared);
    if (!form.refusal.isEmpty()) Refuse(*Sig(left.literal), form.refusal);
    if (!form.sql.isEmpty()) {
      const int delta = static_cast<int>(form.sql.size()) - (left.end - left.start);
      Replace(left, form.sql);
      right.start += delta;
      right.end += delta;
    }
  }
}

// A non-literal value is stored as written; a literal is read against the receiving column's type,
// which may be Unknown.
void Translator::ApplyStored(Operand& value, ValueType type, const QString& column) {
  if (value.literal < 0) return;
  const Form form = TypedLiteral(Sig(value.literal)->value, type, LiteralUse::Stored);
  // The refusal names the receiving column found by InsertColumnType.
  if (!form.refusal.isEmpty()) Refuse(*Sig(value.literal), DatabaseTexts::tr("%1 (column %2)").arg(form.refusal, column));
  if (!form.sql.isEmpty()) Replace(value, form.sql);
}

// ---- words and literals -----------------------------------------------------------

int Translator::StepExpressionWord(int k, const Token& t, const QString& upper, int depth) {
  // Handles one word token in an expression; each branch returns the index of the last significant
  // token it consumed.
  Frame& f = m_frames.back();
  const Token* next = Sig(k + 1);
  const Token* prev = Sig(k - 1);

  // The word after AS is a result name; at the select list's top level it is recorded so ORDER BY
  // can refer to it.
  if (f.afterAs) {
    f.afterAs = false;
    EmitWord(t);
    if (m_selectList && depth == 0) m_resultNames.insert(upper);
    f.expectOperand = false;
    return k;
  }

  // Words inside the functions whose arguments the old dialect writes with words.
  if (f.function == Function::Substring && (upper == QLatin1String("FROM") || upper == QLatin1String("FOR"))) {
    // SUBSTRING(x FROM a FOR b): each FROM and FOR ends the value before it and becomes a comma,
    // giving substr(x, a, b).
    EndValue(f);
    Emit(QStringLiteral(","));
    return k;
  }
  // EXTRACT(part FROM x): the part word becomes a strftime format string and FROM a comma, after
  // the "CAST(strftime" emitted for the call.
  if (f.function == Function::Extract) {
    if (!f.extractPartSeen) {
      static const QHash<QString, QString> formats = {
          {QStringLiteral("YEAR"), QStringLiteral("'%Y'")},   {QStringLiteral("MONTH"), QStringLiteral("'%m'")},
          {QStringLiteral("DAY"), QStringLiteral("'%d'")},    {QStringLiteral("HOUR"), QStringLiteral("'%H'")},
          {QStringLiteral("MINUTE"), QStringLiteral("'%M'")}, {QStringLiteral("SECOND"), QStringLiteral("'%S'")}};
      // Any part other than the six listed, e.g. WEEK, fails the statement.
      if (!formats.contains(upper)) Fail(t, DatabaseTexts::tr("EXTRACT cannot take \"%1\"").arg(t.text));
      Emit(formats.value(upper));
      f.extractPartSeen = true;
      return k;
    }
    if (upper == QLatin1String("FROM")) {
      Emit(QStringLiteral(","));
      return k;
    }
  }
  // TRIM's words are read only before FROM; the call's name (trim, ltrim or rtrim) was chosen when
  // the call opened.
  if (f.function == Function::Trim && !f.trimFromSeen) {
    // BOTH, LEADING or TRAILING is dropped only as the first thing inside the parentheses, before
    // any value.
    if ((upper == QLatin1String("BOTH") || upper == QLatin1String("LEADING") || upper == QLatin1String("TRAILING")) &&
        f.values == 0 && !f.termOpen && !f.chainOpen) {
      m_dropSpace = true;  // the function's name says it
      return k;
    }
    if (upper == QLatin1String("FROM")) {
      // The characters written before FROM are cut from the output and kept in trimChars; values
      // is reset so the value after FROM counts as the first argument.
      EndValue(f);
      f.trimChars = m_out.mid(f.trimCharsStart).trimmed();
      m_out.truncate(f.trimCharsStart);
      f.trimFromSeen = true;
      f.values = 0;
      m_dropSpace = true;
      return k;
    }
  }
  // CAST's AS ends the value being cast. The ANY/SOME/ALL test that follows applies only right
  // after a comparison operator and before "(", so ALL in "UNION ALL" or "SELECT ALL" stays a
  // keyword.
  if (f.function == Function::Cast && upper == QLatin1String("AS")) return CastEnd(k);

  if ((upper == QLatin1String("ANY") || upper == QLatin1String("SOME") || upper == QLatin1String("ALL")) &&
      f.compare == Compare::Compare && IsComparison(prev) && IsPunct(next, "("))
    return Quantifier(k, t, upper);

  // Values written as words.
  if (upper == QLatin1String("NULL") || upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
    // NULL, TRUE and FALSE are operands of a fixed type, so a quoted 'T' compared with TRUE can be
    // read as a boolean.
    BeginTerm(f);
    EmitWord(t);
    EndPrimary(f, FixedSlot(upper == QLatin1String("NULL") ? ValueType::Null : ValueType::Boolean));
    return k;
  }
  if ((upper == QLatin1String("CURRENT_DATE") || upper == QLatin1String("CURRENT_TIME") ||
       upper == QLatin1String("CURRENT_TIMESTAMP")) &&
      !IsPunct(next, "(")) {
    // The old engine read the clock in local time; SQLite's words give UTC.
    const ValueType type = upper == QLatin1String("CURRENT_DATE")   ? ValueType::Date
                           : upper == QLatin1String("CURRENT_TIME") ? ValueType::Time
                                                                    : ValueType::Timestamp;
    // Without a following "(" these words become the NOW date word in the matching type.
    BeginTerm(f);
    Emit(DateWordSql(QStringLiteral("NOW"), type));
    EndPrimary(f, FixedSlot(type));
    return k;
  }
  // The CASE word belongs to the outer level's term; its WHEN ... END body gets a level of its
  // own, so values inside it do not disturb the outer comparison.
  if (upper == QLatin1String("CASE")) {
    BeginTerm(f);
    EmitWord(t);
    Frame inner;
    inner.isCase = true;
    m_frames.push_back(inner);
    return k;
  }
  if (f.isCase && (upper == QLatin1String("WHEN") || upper == QLatin1String("THEN") || upper == QLatin1String("ELSE") ||
                   upper == QLatin1String("END"))) {
    // WHEN, THEN, ELSE and END each complete the value before them; only a value after THEN or
    // ELSE can set the CASE's type.
    EndValue(f);
    f.caseAwaitsResult = upper == QLatin1String("THEN") || upper == QLatin1String("ELSE");
    EmitWord(t);
    if (upper == QLatin1String("END")) {
      // The level is moved out before pop_back, because f refers to the element pop_back destroys.
      const Frame closed = std::move(f);
      m_frames.pop_back();
      // The CASE becomes one operand of the outer level, typed by its first result, or unknown
      // (-1) when it had none.
      EndPrimary(m_frames.back(), closed.caseHasResult ? SlotFrom(closed.caseResult) : -1);
    }
    return k;
  }
  // EXISTS opens its sub-select as a call named EXISTS, so the closed level gives a boolean
  // through ResultOf.
  if (upper == QLatin1String("EXISTS") && IsPunct(next, "(")) {
    BeginTerm(f);
    EmitWord(t);
    m_next.primary = true;
    m_next.call = upper;
    return k;
  }
  // ASCENDING and DESCENDING are rewritten only inside ORDER BY.
  if (f.orderBy && (upper == QLatin1String("DESCENDING") || upper == QLatin1String("ASCENDING"))) {
    EndValue(f);
    Emit(upper == QLatin1String("DESCENDING") ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    return k;
  }

  // A keyword completes the current value; some keywords also set the state read by later tokens
  // before being emitted.
  if (Keywords().contains(upper)) {
    const bool ended = EndValue(f);
    // BETWEEN keeps the completed value as the left side of both bounds.
    if (upper == QLatin1String("BETWEEN")) {
      f.compare = Compare::BetweenLow;
      f.compareLeft = ended ? f.last : Operand{};
    } else if (upper == QLatin1String("IN") && IsPunct(next, "(")) {
      // IN followed by "(" types its items against the left side only when the parentheses hold a
      // list, not a SELECT or WITH sub-select.
      m_next.inList = !IsWord(Sig(k + 2), "SELECT") && !IsWord(Sig(k + 2), "WITH");
      m_next.listLeft = ended ? f.last : Operand{};
    } else if (upper == QLatin1String("AS")) {
      // After AS the next word or quoted text is the item's name, so the item is not renamed at
      // its end.
      f.afterAs = true;
      if (m_selectList && depth == 0) m_itemNamed = true;
    } else if (upper == QLatin1String("ORDER") && IsWord(next, "BY")) {
      // ORDER BY turns on result-name lookup and ASCENDING/DESCENDING; LIMIT and the set operators
      // turn it off.
      f.orderBy = true;
    } else if (upper == QLatin1String("LIMIT") || upper == QLatin1String("UNION") ||
               upper == QLatin1String("EXCEPT") || upper == QLatin1String("INTERSECT")) {
      f.orderBy = false;
    } else if (upper == QLatin1String("USING") && IsPunct(next, "(")) {
      // USING ( ... ) holds column names, not values.
      m_next.names = true;
    } else if (depth == 0 && upper == QLatin1String("SET") && m_result.kind == StatementKind::Update) {
      // SET at depth 0 of an UPDATE starts the assignments; WHERE at depth 0 ends them.
      m_setClause = m_setExpectsTarget = true;
    } else if (depth == 0 && upper == QLatin1String("WHERE")) {
      m_setClause = false;
    } else if (depth == 0 && upper == QLatin1String("VALUES")) {
      m_afterValues = true;
    }
    EmitKeyword(k, t, upper);
    return k;
  }

  // A function call.
  if (IsPunct(next, "(")) {
    // A word before "(" is a call; the level opened by the parenthesis takes the name and function
    // kind from m_next.
    BeginTerm(f);
    // Only an aggregate at depth 0 marks the statement as aggregating; one inside a sub-select
    // does not.
    if (depth == 0 && AggregateFunctions().contains(upper)) m_aggregate = true;
    m_next.primary = true;
    m_next.call = upper;
    // SUBSTRING and EXTRACT are written with their SQLite names here; their word arguments are
    // rewritten inside the level.
    if (upper == QLatin1String("SUBSTRING")) {
      Emit(QStringLiteral("substr"));
      m_next.function = Function::Substring;
    } else if (upper == QLatin1String("EXTRACT")) {
      Emit(QStringLiteral("CAST(strftime"));
      m_next.function = Function::Extract;
    } else if (upper == QLatin1String("CAST")) {
      // The position before CAST is kept so CastEnd can replace the whole call with its typed
      // form.
      m_next.functionStart = static_cast<int>(m_out.size());
      EmitWord(t);
      m_next.function = Function::Cast;
    } else if (upper == QLatin1String("TRIM")) {
      // TRIM(BOTH|LEADING|TRAILING [c] FROM x), TRIM(c FROM x): trim/ltrim/rtrim(x, c).
      const Token* side = Sig(k + 2);
      // The trim function follows the word right after "(": BOTH gives trim, LEADING ltrim,
      // TRAILING rtrim.
      QString name;
      if (IsWord(side, "BOTH")) name = QStringLiteral("trim");
      if (IsWord(side, "LEADING")) name = QStringLiteral("ltrim");
      if (IsWord(side, "TRAILING")) name = QStringLiteral("rtrim");
      // m_match maps the "(" to its ")"; when no side word is given, a FROM at the call's own
      // nesting level still makes it "TRIM(c FROM x)", read as trim.
      const int close = m_match[k + 1];
      for (int j = k + 2, level = 0; name.isEmpty() && close > 0 && j < close; ++j) {
        if (IsPunct(Sig(j), "(")) ++level;
        if (IsPunct(Sig(j), ")")) --level;
        if (level == 0 && IsWord(Sig(j), "FROM")) name = QStringLiteral("trim");
      }
      // A TRIM without FROM or a side word is an ordinary call and stays as written.
      if (name.isEmpty()) {
        EmitWord(t);
      } else {
        Emit(name);
        m_next.function = Function::Trim;
      }
    } else {
      // Any other call keeps its name and is typed on close by ResultOf or by its first argument.
      EmitWord(t);
      m_next.function = Function::Call;
    }
    return k;
  }

  // A word where an operand is expected is a column, possibly qualified.
  if (f.expectOperand) return ColumnReference(k);

  // A word after a complete value: the name of a result column.
  EndValue(f);
  // A word after a complete value is the item's name written without AS, e.g. "SELECT A X".
  if (m_selectList && depth == 0) {
    m_itemNamed = true;
    m_resultNames.insert(upper);
  }
  EmitWord(t);
  f.expectOperand = false;
  return k;
}

// Handles a String or QuotedName token inside an expression; which one it is depends on where it
// stands.
int Translator::ExpressionLiteral(int k, const Token& t) {
  Frame& f = m_frames.back();
  const Token* prev = Sig(k - 1);
  const Token* next = Sig(k + 1);
  // In a list of names a double-quoted text is an identifier; in INSERT's column list the names
  // are also collected in order for typing the stored values.
  if (f.names) {
    if (f.insertColumns) m_insertColumns.append(t.value);
    Emit(t.kind == TokenKind::QuotedName ? QuoteIdentifier(t.value) : t.text);
    return k;
  }
  // A quoted name after AS is the item's result name, recorded upper-cased.
  if (f.afterAs) {
    f.afterAs = false;
    Emit(t.kind == TokenKind::QuotedName ? QuoteIdentifier(t.value) : t.text);
    if (m_selectList && m_depth == 0) m_resultNames.insert(t.value.toUpper());
    f.expectOperand = false;
    return k;
  }
  // A double-quoted text right after "." is a column name.
  if (t.kind == TokenKind::QuotedName && IsPunct(prev, ".")) {
    Emit(QuoteIdentifier(t.value));
    return k;
  }
  // "facture2.DB".Nfact, ":GEST_FACT:facture2.DB"."Date": a table as qualifier.
  if (IsPunct(next, ".") && Sig(k + 2) &&
      (Sig(k + 2)->kind == TokenKind::Word || Sig(k + 2)->kind == TokenKind::QuotedName || IsPunct(Sig(k + 2), "*"))) {
    // Quoted text followed by "." and a name or "*" is a table used as a qualifier, e.g.
    // "facture2.DB".Nfact.
    TableRef ref;
    const int last = ReadTableName(k, ref);
    return QualifiedReference(k, ref, last, true);
  }
  // Anything else is a string literal; double-quoted text is respelled as a single-quoted literal.
  // The token index k is kept so the typed rules can replace it later.
  BeginTerm(f);
  Emit(t.kind == TokenKind::String ? t.text : StringLiteral(t.value));
  EndPrimary(f, FixedSlot(ValueType::Text), k);
  return k;
}

// ---- column references --------------------------------------------------------------

int Translator::ColumnReference(int k) {
  // Resolves a column reference beginning at token k and returns the last significant token it
  // used.
  const Token& t = *Sig(k);
  Frame& f = m_frames.back();
  // The FROM-list scope the token belongs to; 0 when no scopes were built.
  const int scope = m_scopeOf.empty() ? 0 : m_scopeOf[k];
  // Two significant tokens are adjacent when no blank or comment lies between them in the token
  // list.
  const auto adjacent = [this](int a, int b) { return m_sig[b] == m_sig[a] + (b - a); };
  // A name after "." may be a word, a quoted name or "*".
  const auto isName = [](const Token* n) {
    return n && (n->kind == TokenKind::Word || n->kind == TokenKind::QuotedName || IsPunct(n, "*"));
  };
  // An ":ALIAS:" table followed by ".name" qualifies a column; otherwise the table itself is the
  // operand, with an unknown type.
  if (t.kind == TokenKind::AliasPrefix) {
    TableRef ref;
    const int last = ReadTableName(k, ref);
    if (IsPunct(Sig(last + 1), ".") && isName(Sig(last + 2))) return QualifiedReference(k, ref, last, true);
    BeginTerm(f);
    Emit(QualifiedTable(ref.schema, ref.table));
    EndPrimary(f, -1);
    return last;
  }
  // With a qualifier before ".", the reference takes one of three forms below.
  if (IsPunct(Sig(k + 1), ".") && isName(Sig(k + 2))) {
    // T.DB.column with T a table of the statement: the table's name with its ending.
    Found found;
    // T.DB.column written without blanks, where T is a table of the statement, is that table with
    // its ending; the ".DB" part is consumed as part of the qualifier.
    if (IsWord(Sig(k + 2), "DB") && IsPunct(Sig(k + 3), ".") && isName(Sig(k + 4)) && adjacent(k, k + 2) &&
        FindQualifier(scope, t.value, nullptr, false, found))
      return QualifiedReference(k, m_scopes[found.scope].tables[found.table].ref, k + 2, true);
    // schema.table.column: as written.
    if (IsPunct(Sig(k + 3), ".") && isName(Sig(k + 4))) {
      // schema.table.column is written part by part, quoting quoted names; its type stays unknown.
      BeginTerm(f);
      for (int j = k; j <= k + 4; ++j) {
        const Token* part = Sig(j);
        if (part->kind == TokenKind::QuotedName)
          Emit(QuoteIdentifier(part->value));
        else if (part->kind == TokenKind::Word)
          EmitWord(*part);
        else
          Emit(part->text);
      }
      EndPrimary(f, -1, -1, true);
      return k + 4;
    }
    // A plain word qualifier, which may name a table or a FROM alias.
    TableRef ref;
    ref.table = t.value;
    return QualifiedReference(k, ref, k, false);
  }

  // An unqualified column, compared by its upper-cased name.
  const QString upper = t.value.toUpper();
  BeginTerm(f);
  // In ORDER BY a result column's name wins over a table's column.
  const bool resultName = f.orderBy && m_resultNames.contains(upper);
  int slot = -1;
  if (!resultName) {
    // When several tables of the scope may hold the name, the first table that has it is taken,
    // e.g. Nfact in "FROM A, B" with both having it becomes "A.Nfact".
    if (AmbiguityPossible(scope)) {
      const Found found = FindColumn(scope, upper);
      if (found.matches > 1) Emit(QualifierOf(m_scopes[found.scope].tables[found.table]) + QLatin1Char('.'));
      // A column no table has is of unknown type.
      slot = found.table >= 0 ? ColumnSlot(scope, found.scope, found.table, upper) : FixedSlot(ValueType::Unknown);
    } else {
      // With no ambiguity possible, ColumnSlot resolves the name itself.
      slot = ColumnSlot(scope, -1, -1, upper);
    }
  }
  EmitWord(t);
  EndPrimary(f, slot, -1, true);
  return k;
}

// qualifier "." name, the qualifier ending at significant token lastOfQualifier.
// A quoted (or alias-prefixed, or .DB) qualifier is a table name and becomes the
// name its FROM entry goes by; a plain word stays as written.
int Translator::QualifiedReference(int k, TableRef qualifier, int lastOfQualifier, bool quoted) {
  // Writes qualifier.name or qualifier.* and returns the significant index of the name or star.
  Frame& f = m_frames.back();
  const int scope = m_scopeOf.empty() ? 0 : m_scopeOf[k];
  // The token after the "." that follows the qualifier.
  const Token* name = Sig(lastOfQualifier + 2);
  Found found;
  // A quoted qualifier is looked up with its schema, matching any schema when none was written; a
  // plain word is looked up by its name alone.
  const bool known = quoted ? FindQualifier(scope, qualifier.table, &qualifier.schema, qualifier.schema.isEmpty(), found)
                            : FindQualifier(scope, qualifier.table, nullptr, true, found);
  QString text;
  // A known quoted qualifier becomes the name its FROM entry goes by; an unknown one is written as
  // schema and table. A plain word stays as written, quoted when it holds "#".
  if (quoted)
    text = known ? QualifierOf(m_scopes[found.scope].tables[found.table]) : QualifiedTable(qualifier.schema, qualifier.table);
  else
    text = Sig(k)->value.contains(QLatin1Char('#')) ? QuoteIdentifier(Sig(k)->value) : Sig(k)->text;
  // qualifier.* is no value: it closes any value before it and leaves no operand.
  if (IsPunct(name, "*")) {
    if (m_selectList && m_depth == 0 && m_frames.size() == 1) m_itemStar = true;
    if (!f.expectOperand) EndValue(f);
    Emit(text + QStringLiteral(".*"));
    f.expectOperand = false;
    return lastOfQualifier + 2;
  }
  BeginTerm(f);
  Emit(text + QLatin1Char('.'));
  if (name->kind == TokenKind::QuotedName)
    Emit(QuoteIdentifier(name->value));
  else
    EmitWord(*name);
  // The column's type is known only when the qualifier was found in a scope.
  const int slot = known ? ColumnSlot(scope, found.scope, found.table, name->value.toUpper()) : -1;
  EndPrimary(f, slot, -1, true);
  return lastOfQualifier + 2;
}

// ---- ANY / SOME / ALL, CAST -----------------------------------------------------------

// left op ANY|SOME|ALL (sub-select): "= ANY" is IN, "<> ALL" is NOT IN, the
// others an EXISTS over the sub-select's rows (ALL: no row for which the
// comparison is not true).
int Translator::Quantifier(int k, const Token& t, const QString& upper) {
  // Rewrites left op ANY/SOME/ALL ( ... ); the parenthesis that follows opens a level carrying the
  // form set in m_next.
  Frame& f = m_frames.back();
  const Operand left = f.compareLeft;
  // A quantifier without a value before its operator fails the statement.
  if (left.start < 0) Fail(t, DatabaseTexts::tr("a value is expected before \"%1 %2\"").arg(f.compareOp, t.text));
  const QString op = f.compareOp;
  const QString leftText = TextOf(left);
  // The left side and operator already emitted are removed; the rewritten form restarts at the
  // left side's start, as one operand with no pending comparison.
  m_out.truncate(left.start);
  f.compare = Compare::None;
  f.termOpen = true;
  f.term = Operand{};
  f.term.start = left.start;
  f.termIsCompound = false;
  f.termUnary = false;
  f.termOpSig = -1;
  f.expectOperand = true;
  const bool any = upper != QLatin1String("ALL");
  const bool subquery = IsWord(Sig(k + 2), "SELECT") || IsWord(Sig(k + 2), "WITH");
  const bool equal = op == QLatin1String("=") || op == QLatin1String("==");
  const bool unequal = op == QLatin1String("<>") || op == QLatin1String("!=");
  // "= ANY" and "= SOME" become left IN (...), "<> ALL" left NOT IN (...); with a value list the
  // items are typed against the left side.
  if ((any && equal) || (!any && unequal)) {
    Emit(leftText + (any ? QStringLiteral(" IN") : QStringLiteral(" NOT IN")));
    m_next.inList = !subquery;
    m_next.listLeft = left;
  } else {
    // Every other operator needs a sub-select, since its rows are read through a WITH.
    if (!subquery)
      Refuse(t, DatabaseTexts::tr("%1 %2 with a list of values (only a sub-select can follow it here)").arg(op, t.text));
    // E.g. "X > ANY (SELECT Y FROM T)" builds the comparison X > "hyd$v" over each row of the
    // sub-select.
    const QString comparison = leftText + QLatin1Char(' ') + op + QStringLiteral(" \"hyd$v\"");
    Emit(any ? QStringLiteral("EXISTS (WITH \"hyd$any\"(\"hyd$v\") AS")
             : QStringLiteral("NOT EXISTS (WITH \"hyd$any\"(\"hyd$v\") AS"));
    // For ALL the comparison is wrapped in "IS NOT TRUE" under NOT EXISTS, so a row whose
    // comparison is NULL also makes ALL false.
    m_next.closing = QStringLiteral(" SELECT 1 FROM \"hyd$any\" WHERE ") +
                     (any ? comparison : QLatin1Char('(') + comparison + QStringLiteral(") IS NOT TRUE")) +
                     QLatin1Char(')');
  }
  // The level is named EXISTS; a closing text makes ClosedFrameSlot type it as a boolean.
  m_next.primary = true;
  m_next.call = QStringLiteral("EXISTS");
  return k;
}

// At the AS of CAST(value AS type): the whole CAST becomes its typed form.
int Translator::CastEnd(int k) {
  // Called at CAST's AS with the CAST level on top; consumes the tokens up to the closing ")" and
  // returns its index.
  Frame& f = m_frames.back();
  const Token& as = *Sig(k);
  // Completes the value being cast, which must exist.
  EndValue(f);
  if (f.values == 0) Fail(as, DatabaseTexts::tr("a value is expected before AS in CAST"));
  const int close = m_match[f.openSig];
  if (close < 0) Fail(m_tokens.back(), DatabaseTexts::tr("a \")\" is missing"));
  // A ")" directly after AS leaves no type.
  if (close == k + 1) Fail(as, DatabaseTexts::tr("a type is expected after AS in CAST"));
  const int typeStart = Sig(k + 1)->offset;
  // The target type is the source text between AS and ")", e.g. "CHAR(10)", trimmed.
  const QString target = m_text.mid(typeStart, Sig(close)->offset - typeStart).trimmed();
  const Operand value = f.last;
  const QString literal = value.literal >= 0 ? Sig(value.literal)->value : QString();
  // A literal's own value is passed too, so CastForm can read a quoted date directly.
  const Form form =
      CastForm(TextOf(value), TypeOf(value), value.literal >= 0 ? &literal : nullptr, target);
  // A refusal is reported at the CAST word, the token before "(".
  if (!form.refusal.isEmpty()) Refuse(*Sig(f.openSig - 1), form.refusal);
  // The whole CAST from its start to the end of the output becomes the form's SQL.
  m_out.replace(f.functionStart, m_out.size() - f.functionStart, form.sql);
  // The ")" is consumed here, so the level and its depth are closed here rather than at the
  // parenthesis.
  m_frames.pop_back();
  --m_depth;
  EndPrimary(m_frames.back(), FixedSlot(form.type));
  return close;
}

// The type of a parenthesised level once it closes: a quantifier form is boolean, EXTRACT an
// integer, SUBSTRING and TRIM text.
int Translator::ClosedFrameSlot(const Frame& closed) {
  if (!closed.closing.isEmpty()) return FixedSlot(ValueType::Boolean);
  switch (closed.function) {
    case Function::Extract: return FixedSlot(ValueType::Integer);
    case Function::Substring:
    case Function::Trim: return FixedSlot(ValueType::Text);
    default: break;
  }
  if (!closed.call.isEmpty()) {
    // MIN, MAX and the null functions take their first argument's type, unknown without arguments.
    if (TakesArgumentType(closed.call)) return closed.values > 0 ? SlotFrom(closed.first) : -1;
    return FixedSlot(ResultOf(closed.call));
  }
  // A sub-select gives its first column; a parenthesised value its own.
  if (closed.subquery || closed.values == 1) return closed.values > 0 ? SlotFrom(closed.first) : -1;
  return -1;
}

// ---- result names -----------------------------------------------------------------------

void Translator::StartSelectItem(int k) {
  // Marks the start of a select item in the source, among the significant tokens and in the
  // output.
  m_itemSourceStart = Sig(k)->offset;
  m_itemSourceEnd = m_itemSourceStart;
  m_itemFirstSig = k;
  m_itemOut = static_cast<int>(m_out.size());
  m_itemNamed = false;
  m_itemStar = false;
  // The root level's value count at the start lets FinishSelectItem tell whether the item added
  // exactly one value.
  m_itemValues = m_frames.front().values;
}

// A select item without a name whose text the translation changed is named as
// the statement wrote it (SQLite would name it after the translated text).
void Translator::FinishSelectItem() {
  // Nothing to finish when no item is open.
  if (m_itemSourceStart < 0) return;
  const Frame& root = m_frames.front();
  // An item that is one column operand starting at the item's output position keeps the name
  // SQLite gives it, even when it was qualified.
  const bool plainColumn = root.values - m_itemValues == 1 && root.last.column && root.last.start == m_itemOut;
  // Only SELECT statements are renamed; named and star items never are.
  if (m_result.kind == StatementKind::Select && !m_itemNamed && !m_itemStar && !plainColumn) {
    QString written;
    // The item as written, joined from its significant tokens up to the item's source end.
    for (int k = m_itemFirstSig; k < static_cast<int>(m_sig.size()) && Sig(k)->offset < m_itemSourceEnd; ++k)
      written += Sig(k)->text;
    const int end = TrimmedEnd();
    // The item is renamed only when its text changed beyond spacing; e.g. "D + 1" turned into a
    // date expression gets AS "D + 1".
    if (Squeezed(written) != Squeezed(m_out.mid(m_itemOut, end - m_itemOut))) {
      const QString source = m_text.mid(m_itemSourceStart, m_itemSourceEnd - m_itemSourceStart).trimmed();
      // The AS goes at the trimmed end, before any trailing spaces.
      m_out.insert(end, QStringLiteral(" AS ") + QuoteIdentifier(source));
      // The new name is recorded so ORDER BY can refer to the item by it.
      m_resultNames.insert(source.toUpper());
    }
  }
  // Closes the item so a second call does nothing.
  m_itemSourceStart = -1;
}

}  // namespace hyd::sqldialect::detail
